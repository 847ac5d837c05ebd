#pragma once

#include "platform/images.h"

#include <future>

// The four button images, painted on a thread of their own while the window
// builds its controls: the gear of the settings button alone is a few
// hundred path operations. The side comes from the screen, known as soon as
// the toolkit has started.
class ButtonImagesPreload {
public:
    // Starts painting the images at `side` x `side` pixels. When no thread can
    // be started, Take paints them instead.
    explicit ButtonImagesPreload(int side);
    ButtonImagesPreload(const ButtonImagesPreload&) = delete;
    ButtonImagesPreload& operator=(const ButtonImagesPreload&) = delete;
    // Waits for images that were not taken.
    ~ButtonImagesPreload() = default;

    // The images at `side`: those of the thread, once it has ended, when the
    // side is the one it was started with and they were not taken before;
    // otherwise painted here.
    ButtonImages Take(int side);

private:
    int m_side;
    std::future<ButtonImages> m_images; // not valid when taken or never started
};
