#pragma once

class QWidget;

namespace kletko {

// Centres the window's frame on the available area of its owner's screen (the primary screen
// for a window without owner). Before the window is first shown no frame is known, so its client
// area is centred; calling again after showing corrects for the frame.
void CentreOnScreen(QWidget& window);

}  // namespace kletko
