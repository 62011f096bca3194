// The editor's skin choice as it is kept in the plug-in state: the global skin or a file of its own.
#pragma once

#include "core/serialization/IReadWriteDataStream.h"
#include "core/string/CCharString.h"

namespace Zindel::Audio::Plugin
{

class IAudioPluginDefaultSettings;

// Writes "useDefault" and, for a skin of its own, "skinFile": relative to the data folder when the path
// lies inside it, else as it is.
void WriteSkinChoice(Serialization::IWriteDataStream& stream, bool useGlobalSkin,
                     const Core::CCharString& skinPath, const Core::CCharString& dataFolder);

// Reads what WriteSkinChoice wrote over the current choice: a missing "useDefault" keeps it, a missing
// "skinFile" keeps the path, a relative path is taken from the data folder. With the global skin chosen and
// settings given, the path becomes the settings' skin file.
void ReadSkinChoice(const Serialization::IReadDataStream& stream, bool& useGlobalSkin,
                    Core::CCharString& skinPath, const Core::CCharString& dataFolder,
                    const IAudioPluginDefaultSettings* settings);

// The settings' skin file; empty without settings.
Core::CCharString GetGlobalSkinFile(const IAudioPluginDefaultSettings* settings);

} // namespace Zindel::Audio::Plugin
