/*
 * Reads one pixel of an X11 window back from the server and returns its colour with full alpha.
 */
#include <memory>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "headset/virtual_screen.h"

glm::u8vec4 ShownPixel(void* display, unsigned long window, glm::ivec2 at) {
    auto* const connection = static_cast<::Display*>(display);
    XSync(connection, False);
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(connection, window, at.x, at.y, 1, 1, AllPlanes, ZPixmap), destroy);
    // A failed fetch gives alpha 0, which a pixel that was read never has: even black comes back
    // with alpha 255.
    if (!image) return glm::u8vec4(0);
    const unsigned long pixel = XGetPixel(image.get(), 0, 0);
    return {(pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff, 0xff};
}
