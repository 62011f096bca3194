// Writing and reading the editor's skin choice, shared by the GUI object and its front.
#include "plugin/gui/SkinChoice.h"

#include "core/paths/CFilePath.h"
#include "plugin/settings/IAudioPluginDefaultSettings.h"

#include <memory>

namespace Zindel::Audio::Plugin
{

void WriteSkinChoice(Serialization::IWriteDataStream& stream, bool useGlobalSkin,
                     const Core::CCharString& skinPath, const Core::CCharString& dataFolder)
{
    // The flag is always written; "skinFile" follows only for a skin of its own, which is what
    // ReadSkinChoice expects.
    stream.WriteBool("useDefault", useGlobalSkin);
    if (!useGlobalSkin)
    {
        System::CFilePath path(skinPath.GetCString());
        // An empty data folder skips the relative attempt, e.g. a skin outside the data folder or
        // with no folder known is written as the full path.
        if (dataFolder.GetLength() == 0 || !path.MakeRelativeTo(dataFolder.GetCString()))
        {
            // Assigned again, so the written text is exactly skinPath whatever MakeRelativeTo left
            // in path when it failed.
            path = skinPath.GetCString();
        }
        stream.WriteString("skinFile", path.GetCString());
    }
}

void ReadSkinChoice(const Serialization::IReadDataStream& stream, bool& useGlobalSkin,
                    Core::CCharString& skinPath, const Core::CCharString& dataFolder,
                    const IAudioPluginDefaultSettings* settings)
{
    // A local copy, so a failed ReadBool leaves the caller's flag unchanged.
    bool useGlobal = useGlobalSkin;
    if (stream.ReadBool("useDefault", useGlobal))
    {
        useGlobalSkin = useGlobal;
        char* text = nullptr;
        if (!useGlobal && stream.ReadString("skinFile", text))
        {
            // The stream hands the text over; owned frees it with delete[] when the block ends.
            const std::unique_ptr<char[]> owned(text);
            System::CFilePath path(text);
            path.MakeAbsolute(dataFolder.GetCString());
            skinPath = path.GetCString();
        }
    }
    // Runs even when "useDefault" was missing, so a global choice always refreshes the path from
    // the current settings.
    if (useGlobalSkin && settings != nullptr)
    {
        skinPath = GetGlobalSkinFile(settings);
    }
}

Core::CCharString GetGlobalSkinFile(const IAudioPluginDefaultSettings* settings)
{
    if (settings == nullptr)
    {
        return Core::CCharString();
    }
    char* text = nullptr;
    settings->GetSkinFile(&text);
    // GetSkinFile allocates the text; owned frees it after the CCharString has been built from it.
    const std::unique_ptr<char[]> owned(text);
    return Core::CCharString(text);
}

} // namespace Zindel::Audio::Plugin
