// A place in the description as read: line and column, both from 1.
#pragma once

struct SourcePos {
    int line = 0;    // 0: unknown
    int column = 0;

    bool known() const { return line > 0; }
};
