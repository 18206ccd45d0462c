// The one copy of the PNG decoder in the program; the icon reader uses it too.

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
