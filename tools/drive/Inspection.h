#pragma once

class Driver;

/// Adds `inspect`, which lets a game come to rest between two shots, and fails if anything is then out of place: a
/// bubble that does not look as the rules know it, an empty cannon, a screen left dimmed, a dead menu button.
void AddInspectCommand(Driver& driver);
