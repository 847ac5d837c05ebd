#include "platform/button_images_preload.h"

#include <system_error>

ButtonImagesPreload::ButtonImagesPreload(int side) : m_side(side) {
    try {
        m_images = std::async(std::launch::async, PaintButtonImages, side);
    } catch (const std::system_error&) {
        // No thread: Take paints them.
    }
}

ButtonImages ButtonImagesPreload::Take(int side) {
    if (side == m_side && m_images.valid()) {
        return m_images.get();
    }
    return PaintButtonImages(side);
}
