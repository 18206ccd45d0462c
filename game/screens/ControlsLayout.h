#pragma once
// Where the Controls view puts its rows, in world units from the centre of the 800 x 600 view
// (y up). Header-only, so that the image maker writes the view's words where the game puts the
// boxes beside them.

namespace controlsLayout {

// The rows of the eight things of play, from the top, a row apart.
inline constexpr float FirstRowY = 168.0f;
inline constexpr float RowStep = 38.0f;
inline constexpr int ThingRows = 8;
// The switches below them: swapping the mouse buttons, then the pad's rumble.
inline constexpr float SwapRowY = FirstRowY - ThingRows * RowStep - 8.0f;
inline constexpr float RumbleRowY = SwapRowY - RowStep;

inline constexpr float TitleY = 242.0f;
inline constexpr float HeadsY = 205.0f;
// The right edge of the rows' words.
inline constexpr float WordsRight = -120.0f;
// The key boxes: the first binding, and the second one of the walking rows.
inline constexpr float FirstBoxX = -40.0f;
inline constexpr float SecondBoxX = 100.0f;
inline constexpr float BoxWidth = 128.0f;
inline constexpr float BoxHeight = 32.0f;
inline constexpr float CheckSize = 32.0f;
// The pad's column, which shows what the pad does and is not bound here.
inline constexpr float PadX = 250.0f;
inline constexpr float HintY = RumbleRowY - 36.0f;
inline constexpr float ButtonsY = -250.0f;
inline constexpr float DefaultsX = -75.0f;
inline constexpr float BackX = 75.0f;
inline constexpr float ButtonWidth = 120.0f;
inline constexpr float ButtonHeight = 40.0f;

}  // namespace controlsLayout
