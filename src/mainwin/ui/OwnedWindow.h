#pragma once
// The windows the main window opens beside itself, one of each kind at a time.

#include <utility>

#include "mainwin/ui/MainWindow.h"
#include "ui/WindowKit.h"
#include "ui/ZoomSetting.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {

// Shows the owner's window of this kind on top and active: the one open, or a new one, made from
// the owner, that follows the zoom and stands over its owner. The second value is true for a
// new one.
template <class Window>
std::pair<Window*, bool> showOwnedWindow(MainWindow& owner) {
    Window* window = owner.findChild<Window*>();
    const bool made = window == nullptr;
    if (made) {
        window = new Window(owner);
        if (ZoomSetting* zoom = owner.services().zoom) ZoomedWindow::attach(*window, *zoom);
        setOwner(window, &owner);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return {window, made};
}

}  // namespace orv::ui
