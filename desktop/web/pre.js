// Runs inside the game's module before it starts: the settings folder in the page's lasting store
// (IndexedDB), and the start held until the player has clicked the page (which lets the browser
// play sound).
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    // The settings folder is $XDG_CONFIG_HOME/<game>/; the whole of it lasts.
    var settings = '/settings';
    ENV.XDG_CONFIG_HOME = settings;
    FS.mkdir(settings);
    FS.mount(IDBFS, {}, settings);
    addRunDependency('settings');
    FS.syncfs(true, function(error) {
        if (error) {
            console.warn('Beatmire: the saved settings could not be read (' + error + ')');
        }
        removeRunDependency('settings');
    });
    if (!Module.playerClicked) {
        addRunDependency('player');
        Module.onPlayerClick = function() { removeRunDependency('player'); };
    }
});

// Writes are queued one after another; a save while one is under way is made after it.
Module.saveSettings = (function() {
    var saving = false;
    var again = false;
    function save()
    {
        saving = true;
        again = false;
        FS.syncfs(false, function(error) {
            if (error) {
                console.warn('Beatmire: the settings could not be saved (' + error + ')');
            } else {
                Module.settingsSaves = (Module.settingsSaves || 0) + 1;
            }
            saving = false;
            if (again) {
                save();
            }
        });
    }
    return function() {
        if (saving) {
            again = true;
        } else {
            save();
        }
    };
})();
