/*
 * Plays the game on the desktop, with DesktopJava answering its Java calls.
 */
#include "desktop/DesktopJava.h"
#include "desktop/DesktopMain.h"
#include "screens/shell/AppDelegate.h"

int main(int argc, char** argv) {
    DesktopJava java;
    return RunOnDesktop(argc, argv, engine::make<AppDelegate>);
}
