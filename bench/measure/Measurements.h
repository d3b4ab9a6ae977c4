#pragma once

// Each of these prints its rows of the table, and needs a process of its own. What is compared is measured by turns, so
// that a busy machine slows both sides alike.

// GameMeasurements.cpp: the game in this process, under the driver.
void MeasureFrames();
void MeasureReplays();
void MeasureOpening();
void MeasureAiming();
void MeasureHeadlessPlay();

// OutsideInputMeasurements.cpp: what the game reads from outside, at sizes that a hostile host could send.
void MeasureOutsideInput();
/// An update message of the widest characters, at each shape of screen.
void MeasureWideMessages();
/// The mask of the log, on the replies that cost it the most.
void MeasureMasking();

// PictureMeasurements.cpp: the game thread while pictures from outside arrive.
void MeasurePicturesArriving();
/// Visits of the high-score screen that each show pictures never shown before.
void MeasurePicturesOfManyVisits();

// ProgramMeasurements.cpp: the programs that were built, in real windows.
void MeasureStart();
void MeasureMemory();
void MeasureMinimised();
void MeasureBuild();
/// What every build spends on the pack when there is nothing to bake.
void MeasureBakerCheck();
