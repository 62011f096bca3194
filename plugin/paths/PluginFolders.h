// The plug-in's data folder beside its executable image and its settings folder in the Preferences.
#pragma once

namespace Zindel::Audio::Plugin
{

// The maker folder under the Preferences that holds each product's settings folder.
inline constexpr const char* kMakerFolderName = "Tolvane";

// Texts handed out through out are new[] copies that the caller frees with delete[].

// The data folder of the image at imagePath: its folder (up to and including the last "/"), its file
// title (the file name without the text from its last "." on) and " data". So ".../HalvexStereo.so"
// has the data folder ".../HalvexStereo data". Creates nothing. A null path counts as "".
void GetPluginDataFolder(const char* imagePath, char** out);
// The same for the plug-in's image (see SetPluginImageAddress), or the host executable when the loader
// names none.
void GetPluginDataFolder(char** out);

// The user's Preferences folder, the maker folder and the image's file title, created on the way
// (MakeFolderPath). Without a Preferences folder (no user folder) there is no settings folder: out
// is set to null and nothing is created.
void GetPluginSettingsFolder(const char* makerFolder, const char* imagePath, char** out);
// The same for the plug-in's image.
void GetPluginSettingsFolder(const char* makerFolder, char** out);
// Names the plug-in's image by an address inside it, for a plug-in whose code lies in several libraries:
// its data and settings folders are the component's, not those of the library that asks. Until then (and
// with null) the plug-in's image is the one that holds this code.
void SetPluginImageAddress(const void* address);
// The path of the plug-in's image.
void GetPluginImagePath(char** out);

// Joins base, first and second as path components and creates each of the three folders that is
// missing, with mode 0700 (owner only); a folder that cannot be created is not reported. A null base
// sets out to null and creates nothing.
void MakeFolderPath(const char* base, const char* first, const char* second, char** out);

} // namespace Zindel::Audio::Plugin
