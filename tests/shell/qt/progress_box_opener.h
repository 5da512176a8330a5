// The program's progress box, opened from a file that sees nothing of Qt:
// the display's Display and the one Qt's headers take from Xlib cannot meet.
#pragma once

#include <memory>

class Desktop;
class Module;
struct JpegLoader;

// Open for as long as the handle lives; the loader reports to it meanwhile.
std::shared_ptr<void> OpenProgressBox(Desktop& desktop, const Module& program, JpegLoader& loader);
