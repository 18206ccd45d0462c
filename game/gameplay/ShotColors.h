#pragma once
// The tints the shots are drawn with over their white images. Each stays light enough that its
// body stands out against every tile of a room by at least 3:1 (tools/notecontrast measures it),
// and each shot has a shape of its own besides.

#include <cstdint>

// An enemy's note keeps its image's white.
constexpr uint32_t EnemyShotColor = 0xFFFFFFFF;
// The cowboy's rests: a light red.
constexpr uint32_t StunShotColor = 0xFFFF8470;
// A note the shield sent back: the shield's cyan.
constexpr uint32_t PlayerShotColor = 0xFF2EE6FF;
