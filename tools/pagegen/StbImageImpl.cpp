// The one definition of stb_image's decoder in pagegen, used to read the game's sprites.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
