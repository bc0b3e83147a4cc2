#pragma once

// JUCE 7.0.5 on X11 sets window properties with atoms that a window manager creates, and the
// X server of xvfb-run runs none: opening a window there ends the process with an X error.
// Creating those atoms first lets the tests open real windows (message boxes, dialogs, the
// editor). The connection that creates them stays open, since Xvfb forgets every atom when its
// last client leaves. Does nothing without an X display or on other platforms.
void createWindowManagerAtoms();
