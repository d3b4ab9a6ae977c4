#pragma once

class Driver;

/// Adds `open`, which goes to any screen, and `state`, which answers with a line of JSON on what is showing.
void AddScreenCommands(Driver& driver);
