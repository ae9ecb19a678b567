// The browser build compiles stb's picture reader and PNG writer itself; the desktop links
// Debian's libstb, which holds the same code.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
