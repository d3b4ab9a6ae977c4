// The bare loop as a program, for comparing one process with another. Usage: bare-loop BUILD_FOLDER

#include <SDL.h>

#include <cstdlib>

#include "bench/bare/BareLoop.h"

namespace {

// Passed as both counts, so each quad is as large as a bubble. Being under 198, no two share a
// cell.
constexpr int kBubbles = 150;
// Added to the time of drawing and swapping, so a frame lasts at least this long.
constexpr int kFrameMilliseconds = 16;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || SDL_Init(SDL_INIT_VIDEO) != 0) return EXIT_FAILURE;
    // These attributes must be set before the window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("Bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, BareLoop::kWidth,
                                          BareLoop::kHeight, SDL_WINDOW_OPENGL);
    // Creating the context also makes it current, which BareLoop needs from its constructor on.
    if (!window || !SDL_GL_CreateContext(window)) return EXIT_FAILURE;

    BareLoop loop(argv[1]);
    while (!SDL_QuitRequested()) {
        loop.Draw(kBubbles, kBubbles);
        SDL_GL_SwapWindow(window);
        SDL_Delay(kFrameMilliseconds);
    }
    SDL_Quit();
    return EXIT_SUCCESS;
}
