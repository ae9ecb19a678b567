// WebGL2 stands behind OpenGL ES 3.0's headers in the browser build; the desktop code includes
// its GL loader's header by this name.
#pragma once
#include <GLES3/gl3.h>
#include <GLES3/gl2ext.h>
