#pragma once

// The grid as screen readers and test robots see it: a table whose cells carry their texts, the
// fixed rows and columns as headers, the selected rows as selected.

namespace platform {

// Installed once, by the first grid made.
void InstallaAccessibilitaGriglia();

}  // namespace platform
