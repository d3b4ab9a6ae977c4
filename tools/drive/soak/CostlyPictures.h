#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/drive/soak/HostileFiles.h"

// Pictures within every cap that is put on a picture from outside (its bytes, its sides), each made to cost its
// decoder as much work as its kind can: what a hostile host would send for a friend's picture. The hostile trial
// serves them, the bench times them, and a test of the game thread can have them arrive while it draws.

/// A JPEG in four inks of the largest side taken, arithmetic-coded, whose `scans` scans each cover every component
/// with no data: the arithmetic decoder decodes each in full all the same. Sequential, its first scans cover one
/// component each, so that the decoder takes it as a file of many scans.
std::string MakeArithmeticJpeg(bool isProgressive, int scans);
/// A progressive JPEG in four inks of the largest side taken, Huffman-coded, whose scans after the first few, up to
/// `scans` in all, each refine every coefficient but the DC of one component over all its blocks, in a few bytes: a
/// run of ends of band that covers every block still has each of them visited coefficient by coefficient.
std::string MakeRefiningJpeg(int scans);
/// A sequential Huffman-coded JPEG in four inks of the largest side taken, of `mostBytes` at most: one scan for each
/// component and then as many scans over all of them as fit, each with the two bits for each block that decode it as a
/// flat one.
std::string MakeSequentialScansJpeg(std::size_t mostBytes);
/// What zeros deflated into nearly the most bytes that a picture may have inflate to.
inline constexpr std::size_t kMostRunOnBytes = std::size_t{2000} << 20;
/// A PNG of RGBA whose picture data goes on, past its rows, with zeros that inflate to `inflatedBytes` more.
std::string MakeRunOnPng(int width, int height, std::size_t inflatedBytes);
/// A PNG of the largest side taken, in the costliest form for its decoder: 16-bit RGBA, interlaced, each row of
/// every pass under the filter that costs most to undo, over random bytes. It is the slowest PNG that the game takes.
std::string MakeSlowestPng();
/// A PNG of the largest side and nearly the most bytes taken, a band of noise over a field of `colour`: what costs a
/// game most to fetch and to hold while it waits to be decoded, and is quickly decoded then.
std::string MakeLargestPng(Colour colour);

struct CostlyPicture {
    const char* name;
    std::string bytes;
};
/// The costliest of each kind that fits within the caps, the slowest that are taken among them, all 2048 x 2048.
std::vector<CostlyPicture> MakeCostlyPictures();
/// The slowest JPEG that the game takes: refinement scans up to the most work that a JPEG may cost.
std::string MakeSlowestJpeg();
