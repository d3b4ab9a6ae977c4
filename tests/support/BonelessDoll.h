#pragma once

/// Loads a doll animation that has the real one's movements but nothing to draw.
void LoadBonelessDoll();
