#pragma once

/// Loads a doll's animations, in its bubble and in flight, with the real ones' movements but nothing to draw.
void LoadBonelessDoll();
