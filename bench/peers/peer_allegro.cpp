// The scene drawn by Allegro 5 with held (deferred) bitmap drawing: each square a tinted bitmap
// drawn through its own transform, the images as linear-filtered video bitmaps, blended with
// source alpha as the images are not premultiplied, and the opaque ones under a ONE/ZERO blender
// (the held drawing let go and taken again where the blender changes).

#include "Lockstep.h"
#include "Scene.h"

#include <allegro5/allegro.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    PeerArgs args;
    Scene scene;
    std::vector<SceneImage> images;
    if (!ReadPeerArgs(argc, argv, &args) || !ReadScene(args.scene, &scene) ||
        !LoadSceneImages(scene, &images)) {
        return 2;
    }
    if (!al_init()) {
        return 2;
    }
    al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_OPENGL);
    al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);
    al_set_new_display_option(ALLEGRO_DEPTH_SIZE, 0, ALLEGRO_SUGGEST);
    al_set_new_window_position(args.x, args.y);
    ALLEGRO_DISPLAY* display = al_create_display(args.width, args.height);
    if (display == nullptr) {
        std::fprintf(stderr, "peer_allegro: no display\n");
        return 2;
    }
    std::vector<ALLEGRO_BITMAP*> bitmaps;
    for (size_t i = 0; i < images.size(); ++i) {
        const SceneImage& image = images[i];
        // A frame copy (the still layer, drawn pixel for pixel) as Allegro's ARGB_8888 (the
        // window's byte order), sampled nearest, as one would for an exact background.
        bool copy = i < scene.frameCopies.size() && scene.frameCopies[i];
        ALLEGRO_PIXEL_FORMAT format =
            copy ? ALLEGRO_PIXEL_FORMAT_ARGB_8888 : ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | (copy ? 0 : ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR));
        al_set_new_bitmap_format(format);
        ALLEGRO_BITMAP* bitmap = al_create_bitmap(image.width, image.height);
        ALLEGRO_LOCKED_REGION* region =
            bitmap != nullptr
                ? al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY)
                : nullptr;
        if (region == nullptr) {
            std::fprintf(stderr, "peer_allegro: no bitmap\n");
            return 2;
        }
        for (int row = 0; row < image.height; ++row) {
            std::memcpy(static_cast<char*>(region->data) + row * region->pitch,
                        &image.pixels[static_cast<size_t>(row) * image.width * 4],
                        static_cast<size_t>(image.width) * 4);
        }
        al_unlock_bitmap(bitmap);
        bitmaps.push_back(bitmap);
    }

    PeerFrame frame;
    frame.draw = [&] {
        uint32_t clear = scene.clearColor;
        al_clear_to_color(al_map_rgb((clear >> 16) & 0xFF, (clear >> 8) & 0xFF, clear & 0xFF));
        bool opaqueRun = false;
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
        al_hold_bitmap_drawing(true);
        for (const SceneDraw& draw : scene.draws) {
            bool opaque = DrawsOpaque(images[ImageIndex(scene, draw)], draw);
            if (opaque != opaqueRun) {
                al_hold_bitmap_drawing(false);
                if (opaque) {
                    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
                } else {
                    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
                }
                al_hold_bitmap_drawing(true);
                opaqueRun = opaque;
            }
            float corners[8];
            DrawCorners(draw, args.width, args.height, corners);
            uint8_t tint[4];
            DrawTint(draw, tint);
            // The bitmap spans 0..1 both ways, sent to the square's corners.
            ALLEGRO_TRANSFORM transform;
            al_identity_transform(&transform);
            transform.m[0][0] = corners[2] - corners[0];
            transform.m[0][1] = corners[3] - corners[1];
            transform.m[1][0] = corners[6] - corners[0];
            transform.m[1][1] = corners[7] - corners[1];
            transform.m[3][0] = corners[0];
            transform.m[3][1] = corners[1];
            al_use_transform(&transform);
            ALLEGRO_BITMAP* bitmap = bitmaps[ImageIndex(scene, draw)];
            float w = static_cast<float>(al_get_bitmap_width(bitmap));
            float h = static_cast<float>(al_get_bitmap_height(bitmap));
            al_draw_tinted_scaled_bitmap(bitmap, al_map_rgba(tint[0], tint[1], tint[2], tint[3]), 0, 0, w, h,
                                         0, 0, 1, 1, 0);
        }
        al_hold_bitmap_drawing(false);
        ALLEGRO_TRANSFORM identity;
        al_identity_transform(&identity);
        al_use_transform(&identity);
    };
    frame.present = [] { al_flip_display(); };
    int result = ServeLockstep(args, frame);
    for (ALLEGRO_BITMAP* bitmap : bitmaps) {
        al_destroy_bitmap(bitmap);
    }
    al_destroy_display(display);
    return result;
}
