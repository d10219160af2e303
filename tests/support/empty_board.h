// A check shared by the document's and the application's tests: a board as
// the size dialog leaves it.
#pragma once

class CVelmarDoc;

// Both boards have size n and " " on every square of the active area.
void ExpectEmptyBoards(const CVelmarDoc& doc, int n);
