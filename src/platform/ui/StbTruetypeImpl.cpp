// The one place the stb TrueType reader and rasteriser are compiled.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
