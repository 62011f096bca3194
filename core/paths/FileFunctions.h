// Creating folders and testing for files.
#pragma once

namespace Zindel::System
{

// Creates the folder with mode 0700; parent folders are not created. True when it was created or a
// folder already stands there; false otherwise, also when something that is not a folder does.
// A null path fails.
bool MakeDirectory(const char* path);

// Creates the folder and every missing folder above it, each with mode 0700. True when the folder
// stands at the end; false otherwise. A null or empty path fails.
bool MakeDirectories(const char* path);

// True when a file or folder exists at the path; false for null.
bool FileExists(const char* path);

} // namespace Zindel::System
