// Creating folders and testing for files.
#pragma once

namespace Zindel::System
{

// Creates the folder with mode 0700; parent folders are not created. True when it was created or a
// folder already stands there; false otherwise, also when something that is not a folder does.
// A null path fails.
bool MakeDirectory(const char* path);

// True when a file or folder exists at the path; false for null.
bool FileExists(const char* path);

} // namespace Zindel::System
