#pragma once
// A yes / no question over a background of its own: the main menu asks it before quitting, the
// level's pause before quitting, leaving for the main menu or restarting the run. The host acts on
// the answer.

#include "KEMath.h"

struct GameObject;
struct Texture;

struct ConfirmView {
    GameObject* background;
    GameObject* yes;
    GameObject* no;
};

// Who asks decides how the background shows.
enum ConfirmHost {
    // The main menu: the background is shown and hidden with its active and alive flags, as the
    // buttons are.
    ConfirmHostMainMenu,
    // The level's pause: the background only through its visible flag.
    ConfirmHostPause
};

enum ConfirmAnswer { ConfirmUnanswered, ConfirmYes, ConfirmNo };

// Adds the background, then yes and no (150 x 120 at (-90, -30) and (90, -30), idle-tinted).
void createConfirmView(ConfirmView& view, const char* backgroundName, Texture* backgroundTexture,
                       float backgroundLayer, const char* yesName, Texture* yesTexture, const char* noName,
                       Texture* noTexture, float buttonLayer);
// Shows or hides the three objects; the buttons through visible, active and alive together.
void showConfirmView(ConfirmView& view, ConfirmHost host, bool shown);
// One frame of hover and click on both buttons; the answer clicked, if any.
ConfirmAnswer updateConfirmView(ConfirmView& view, Vec2 mouse);
