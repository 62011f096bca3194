// The GUI object's preset files, skin choice and About box.
#include "core/paths/FileFunctions.h"
#include "core/runtime/CProductInfo.h"
#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/ISerializable.h"
#include "gui/GUIUtils.h"
#include "gui/osx/CFileDialog.h"
#include "plugin_gui/CAudioPluginSkinGUI.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Zindel::Audio::Plugin
{

namespace
{

constexpr const char* kPresetDescription = "Presets Files (*.preset)";
constexpr const char* kPresetExtension = "preset";
constexpr const char* kPresetRoot = "Preset";
constexpr const char* kLicenceAddress = "https://www.apache.org/licenses/LICENSE-2.0";

// A preset document, which also tells the name of the root element it loaded.
class CPresetDocument : public Serialization::CXmlDataObject
{
public:
    CPresetDocument() : CXmlDataObject(kPresetRoot, kElementNames) {}
    // The loader takes any root; a document of another kind is no preset.
    bool LoadPreset(const char* path)
    {
        return LoadFromFile(path) && GetRootElement() != nullptr &&
               GetRootElement()->ValueStr() == kPresetRoot;
    }
};

// The chosen path, or an empty text when the dialog was cancelled.
std::string RunDialog(GUI::Dialogs::CFileDialog& dialog, GUI::IWidget* parent)
{
    char* chosen = nullptr;
    if (!dialog.Show(parent, &chosen) || chosen == nullptr)
    {
        delete[] chosen;
        return {};
    }
    const std::unique_ptr<char[]> owned(chosen);
    return chosen;
}

// A text that is null or empty adds no line.
void AppendLine(std::string& text, const char* label, const char* value)
{
    if (value != nullptr && value[0] != '\0')
    {
        text += label;
        text += value;
    }
}

} // namespace

void CAudioPluginSkinGUI::SavePreset()
{
    Serialization::ISerializable* state = m_connections.GetPluginState();
    if (state == nullptr)
    {
        return;
    }
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetTitle("Save Preset As");
    dialog.AddFilter(kPresetDescription, kPresetExtension);
    dialog.SetDefaultExtension(kPresetExtension);
    const std::string path = RunDialog(dialog, &m_skinWindow);
    if (path.empty())
    {
        return;
    }
    CPresetDocument document;
    if (!state->Serialize(document))
    {
        GUI::GUIUtils::ShowErrorMessage(m_skinWindow.GetSystemHandle(), "Could not save preset file.",
                                        "Save Preset Error");
        return;
    }
    errno = 0;
    if (!document.SaveToFile(path.c_str()))
    {
        // The user can only put it right when told why.
        const int reason = errno;
        const std::string text = "Could not save preset file.\n\n" + path + ": " +
                                 (reason != 0 ? std::strerror(reason) : "the file could not be written") +
                                 ".";
        GUI::GUIUtils::ShowErrorMessage(m_skinWindow.GetSystemHandle(), text.c_str(), "Save Preset Error");
    }
}

void CAudioPluginSkinGUI::LoadPreset()
{
    Serialization::ISerializable* state = m_connections.GetPluginState();
    if (state == nullptr)
    {
        return;
    }
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle("Load Preset");
    dialog.AddFilter(kPresetDescription, kPresetExtension);
    const std::string path = RunDialog(dialog, &m_skinWindow);
    if (path.empty())
    {
        return;
    }
    SaveSnapshot();
    CPresetDocument document;
    if (!document.LoadPreset(path.c_str()) || !state->DeSerialize(document))
    {
        // A file that does not load says where and why, so that the user can put it right.
        std::string text = "Could not load preset file. Invalid preset file.";
        if (!document.GetLoadError().empty())
        {
            text += "\n\n" + document.GetLoadError();
        }
        GUI::GUIUtils::ShowErrorMessage(m_skinWindow.GetSystemHandle(), text.c_str(), "Load Preset Error");
    }
    SaveSnapshot();
}

bool CAudioPluginSkinGUI::BrowseSkin()
{
    const std::string start = m_skinPath.GetCString();
    const Core::CCharString previousPath = m_skinPath;
    const bool hadSkin = m_skinWindow.HasSystemObject();
    const Core::C2DPoint position = m_skinWindow.GetPosition();
    for (;;)
    {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(m_useGlobalSkin ? "Choose global skin" : "Choose skin for current preset");
        dialog.AddFilter("Skin Files (*.xml)", "xml");
        if (!start.empty() && System::FileExists(start.c_str()))
        {
            dialog.SetInitialPath(start.c_str());
        }
        const std::string path = RunDialog(dialog, &m_isolation);
        if (path.empty())
        {
            return false;
        }
        m_skinPath = path.c_str();
        // One alert tells a failed load, with the first error: the parse report would tell it again. The
        // report of a skin that loads, its warnings and infos, is shown as everywhere else.
        m_skinWindow.ShowFailureLog(false);
        const bool loaded = LoadSkin();
        m_skinWindow.ShowFailureLog(true);
        if (loaded)
        {
            return true;
        }
        const std::string error = m_skinWindow.GetLoadError();
        if (hadSkin)
        {
            // The editor keeps the skin it had while the user chooses again; its report was told when it
            // first loaded.
            m_skinPath = previousPath;
            m_skinWindow.ShowLog(false);
            const bool restored = LoadSkin();
            m_skinWindow.ShowLog(true);
            if (restored)
            {
                m_skinWindow.SetPosition(position);
            }
        }
        ShowLoadError("Could not load skin. Please choose a valid skin file.", error.c_str());
    }
}

void CAudioPluginSkinGUI::SetPresetSkin()
{
    const Core::CCharString previousPath = m_skinPath;
    const bool previousFlag = m_useGlobalSkin;
    const Core::C2DPoint position = m_skinWindow.GetPosition();
    m_useGlobalSkin = false;
    if (BrowseSkin())
    {
        m_skinWindow.SetPosition(position);
        SaveSnapshot();
        return;
    }
    m_useGlobalSkin = previousFlag;
    if (m_skinPath != previousPath)
    {
        m_skinPath = previousPath;
        if (LoadSkin())
        {
            m_skinWindow.SetPosition(position);
            SaveSnapshot();
        }
    }
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
    if (m_useGlobalSkin)
    {
        return;
    }
    m_useGlobalSkin = true;
    const Core::CCharString previousPath = m_skinPath;
    if (m_connections.GetDefaultSettings() != nullptr)
    {
        m_skinPath = GetGlobalSkinPath();
    }
    if (m_skinPath != previousPath)
    {
        LoadSkin();
        SaveSnapshot();
    }
}

void CAudioPluginSkinGUI::ShowAbout()
{
    const DataModel::Objects::IConstProductInfo* product = m_connections.GetProductInfo();
    const char* name =
        product != nullptr && product->GetName() != nullptr ? product->GetName() : "This Plug-in";
    const std::string title = std::string("About ") + name;
    std::string text = name;
    if (product != nullptr)
    {
        text += std::string(" (v") + (product->GetVersion() != nullptr ? product->GetVersion() : "") + ")";
    }
    // The product record's comment is the maker's web address.
    const char* address = product != nullptr && product->GetComment() != nullptr ? product->GetComment() : "";
    text += std::string("\nby Tolvane (") + address + ")\n";
    AppendLine(text, "\nSkin: ", m_skinWindow.GetName());
    AppendLine(text, "\nSkin design: ", m_skinWindow.GetAuthor());
    AppendLine(text, "\nSkin comment: ", m_skinWindow.GetComment());
    AppendLine(text, "\nSkin requires engine version: ", m_skinWindow.GetLanguageVersion());
    text += "\nSkinning engine version: ";
    text += m_skinWindow.GetEngineVersion();
    text += "\n";
    text += "\nThis software uses the Xercesc XML parser under the Apache licence,\navailable at ";
    text += kLicenceAddress;
    GUI::GUIUtils::ShowInformationMessage(m_skinWindow.GetSystemHandle(), text.c_str(), title.c_str());
}

} // namespace Zindel::Audio::Plugin
