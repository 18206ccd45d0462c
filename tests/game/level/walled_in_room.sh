# The folder a room test plays in, sourced by the scripts beside it: the real data but for the
# room file, which holds one room with Alex in the middle and an enemy walled in at the top right,
# so that Alex's place is known and nothing reaches Alex meanwhile.
#
#   walled_in_room FOLDER DATA     (makes FOLDER/data from the data folder DATA)

walled_in_room() {
    local folder=$1 data=$2 entry row
    mkdir -p "$folder/data"
    for entry in "$data"/*; do
        [ "$(basename "$entry")" = newlayout.txt ] || ln -s "$entry" "$folder/data/"
    done
    # 27 rows of 35 cells and the closing line; Alex ('O') at row 13, column 17: world (0, -25).
    {
        for row in $(seq 0 26); do
            case $row in
            0 | 4) echo ".............................WWWWWW" ;;
            1 | 3) echo ".............................W....W" ;;
            2) echo ".............................W..E.W" ;;
            13) echo ".................O................." ;;
            *) echo "..................................." ;;
            esac
        done
        echo "# walled in"
    } >"$folder/data/newlayout.txt"
}
