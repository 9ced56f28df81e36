#pragma once
// The look every window of the program is laid out for. The designed sizes (grid columns, panels,
// the editors) were measured with the narrow sans-serif faces of the office desktop; the wider
// default face of a Linux desktop would clip titles at those sizes. Arial's metric twin keeps the
// designed sizes honest wherever it is installed, as it is by scripts/setup.

class QApplication;
class QWidget;

namespace velta::ui {

// Sets the program's font on the application and installs Qt's Ukrainian texts. Without the font
// the desktop's default stays.
void applyProgramLook(QApplication& app);

// Installs Qt's own Ukrainian translations (Debian's Qt translations package); false when they are
// not installed, in which case Qt's dialogs stay in English.
bool installQtUkrainian(QApplication& app);

// A size read back from velta.ini, kept within [minimum, the screen's available width or height]
// for the screen the window is on: a damaged or hand-edited value (2147483647, a negative) would
// otherwise overflow the splitter arithmetic and leave a blank window.
enum class ScreenAxis { Width, Height };
int boundedToScreen(int value, ScreenAxis axis, const QWidget* window, int minimum = 1);

} // namespace velta::ui
