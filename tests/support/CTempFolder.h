// A temporary folder that tests create and that is removed with everything in it.
#pragma once

#include <string>

class CTempFolder
{
public:
    CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    ~CTempFolder();

    // Empty when the folder could not be created.
    const std::string& GetPath() const { return m_path; }
    // The folder's path joined with a relative one.
    std::string Join(const std::string& relative) const { return m_path + "/" + relative; }

private:
    std::string m_path;
};
