#include "screens/KeyBox.h"

#include <algorithm>

#include "KEGraphicsOGL.h"
#include "input/KeyNames.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "objects/TextureList.h"
#include "screens/ScreenCommon.h"

namespace {

// A key's name: one cell of the names' image, picked by the texture transform.
struct KeyName : GameObject {
    Mat3 cell = Mat3::identity();

    void show(int index)
    {
        const int column = index % KeyNameColumns;
        const int row = index / KeyNameColumns;
        cell = Mat3::identity();
        cell.m[0] = 1.0f / KeyNameColumns;
        cell.m[2] = static_cast<float>(column) / KeyNameColumns;
        cell.m[4] = 1.0f / KeyNameRows;
        // The image's first row is at the top, where the square's v is 1.
        cell.m[5] = static_cast<float>(KeyNameRows - 1 - row) / KeyNameRows;
    }

    void draw(const Mat3* camera) override
    {
        SetTextureTransform(&cell);
        GameObject::draw(camera);
    }
};

// The name takes this share of its box's height, in the cell's proportions; a narrow box lets a long
// name run a little past its sides rather than shrink a short one out of sight.
constexpr float NameHeightShare = 0.75f;
constexpr float NameWidthLimit = 1.4f;

}  // namespace

void listKeyBoxTextures(Texture** box, Texture** names, TextureList& list)
{
    list.add(".\\data\\Menu\\keyBox.png", box);
    list.add(".\\data\\Menu\\keyNames.png", names);
}

KeyBox addKeyBox(const char* name, float x, float y, float width, float height, Texture* box, Texture* names,
                 float layer, bool button)
{
    KeyBox keyBox;
    if (button) {
        keyBox.box = addButtonObject(name, x, y, width, height, box, layer);
    } else {
        // Drawn as an idle button, so that it reads as the same box as on the Controls view.
        keyBox.box = addScreenObject(name, x, y, width, height, box, layer);
        keyBox.box->modColorEnabled = true;
        keyBox.box->modColor = ButtonIdleColor;
    }
    const float cellShape = static_cast<float>(KeyNameCellWidth) / KeyNameCellHeight;
    const float nameWidth = std::min(height * NameHeightShare * cellShape, width * NameWidthLimit);
    const float nameHeight = nameWidth / cellShape;
    keyBox.name = addScreenObject(new KeyName, "KeyName", x, y, nameWidth, nameHeight, names, layer);
    setShown(keyBox.box, false);
    setShown(keyBox.name, false);
    return keyBox;
}

void showKeyBox(const KeyBox& keyBox, KeyOrMouse input, bool shown, bool nameShown)
{
    const int index = bindableIndex(input);
    setShown(keyBox.box, shown);
    setShown(keyBox.name, shown && nameShown && index >= 0);
    static_cast<KeyName*>(keyBox.name)->show(index < 0 ? 0 : index);
}

void removeKeyBox(KeyBox& keyBox)
{
    removeObject(keyBox.box);
    removeObject(keyBox.name);
    keyBox = KeyBox{};
}
