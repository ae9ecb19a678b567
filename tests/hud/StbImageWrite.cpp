// The one translation unit of the image writer the screen snapshots use.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
