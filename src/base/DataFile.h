// Opens one of the game's data files (a picture, the font, the music) for
// reading. Only a regular file will do, found by following symbolic links
// (an installed game may link its font into the system's font folder): a
// directory, a device or a named pipe in its place is refused at once rather
// than read for ever or waited on.
#pragma once

// A file descriptor to close after use, or -1 when the path names nothing
// that can be read as a regular file. Never blocks.
int openDataFile(const char* path);
