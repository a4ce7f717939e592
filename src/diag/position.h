// A place in the description as read: line and column, both from 1.
#pragma once

// A column of 0 is found when the message is written: the first
// whole-word occurrence of the word reported on lines line..last_line (so
// that recording a place costs nothing while the description is read).
struct SourcePos {
    int line = 0;    // 0: unknown
    int column = 0;
    int last_line = 0;

    bool known() const { return line > 0; }
};
