#pragma once

/// Makes every button of a layout click when sound is on. Close buttons have a sound of their own.
void InstallButtonSounds();
