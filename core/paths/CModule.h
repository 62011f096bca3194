// The record of a loaded image: its load address and its file path.
#pragma once

namespace Zindel::System
{

class CModule
{
public:
    // Describes the image that contains the address. When no image contains it, the handle is the
    // address itself and the path is the executable's.
    explicit CModule(const void* address);
    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;
    ~CModule();

    // Rebuilds out for the image that contains the code address; a null address stands for this
    // framework's own image. When no image contains it, out is built for null.
    static CModule& GetModuleOf(CModule& out, const void* codeAddress);

    // "" when there is no path.
    const char* GetPath() const;
    const void* GetHandle() const { return m_handle; }
    // Points into the path just after its last "/" (the whole path without "/", "" without a path).
    const char* GetFileName() const;

private:
    void Describe(const void* address);

    const void* m_handle = nullptr;
    // new[] text, or null.
    char* m_path = nullptr;
};

} // namespace Zindel::System
