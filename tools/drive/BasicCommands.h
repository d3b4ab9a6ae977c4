#pragma once

class Driver;

/// Adds the commands that suit any application: the store, time, input, the life cycle and screenshots.
void AddBasicCommands(Driver& driver);
