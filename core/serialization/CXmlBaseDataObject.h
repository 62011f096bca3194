// The data stream over one element of an XML document, in one of three naming modes.
#pragma once

#include "core/serialization/CXmlPendingValues.h"
#include "core/serialization/IReadWriteDataStream.h"
#include "core/utilities/LargePages.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TiXmlElement;

namespace Zindel::Serialization
{

// The three layouts of the same values under an element E, for a value named N:
// - mode 0: a child element N holding the value's text; an object is a child element N with its
//   values as children;
// - mode 1: a child element named after the kind ("BOOL", "INTEGER", "FLOAT", "DOUBLE", "STRING",
//   "DATA", "OBJECT") with the attribute name = N;
// - mode 2: the attribute N of E; an object is a child element N as in mode 0.
// Numbers are written and read in the classic "C" locale whatever the process's locale: ints in
// decimal, floats widened to double like "%.11g", doubles like "%.20g", bools as "1" and "0"; data
// as Base64. A view never owns its element. Without an element (a failed load, an unknown naming
// mode) every read and write fails. A new document keeps what is written into it in a table
// (CXmlPendingValues) until it is read, counted, or a name in it is written again; so even reads
// change a document being written, which one thread at a time may use.
class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
    enum ENamingMode : int
    {
        kElementNames = 0,
        kTypedElements = 1,
        kAttributeNames = 2,
    };

    CXmlBaseDataObject(TiXmlElement* element, int namingMode);
    CXmlBaseDataObject(const CXmlBaseDataObject&) = delete;
    CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;

    // A number whose text has no leading number (or one out of the kind's range) fails and leaves
    // the value as it was; text after a leading number is ignored ("12abc" reads 12, "1.5" reads
    // as the int 1). A bool reads from the leading integer, which must be 0 or 1.
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    // A value without text reads as the empty text.
    bool ReadString(const char* name, char*& value) const override;
    // A value without text or with the empty text reads as null and size 0; a text that is not
    // well-formed Base64 fails the read.
    bool ReadData(const char* name, unsigned char*& data, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& reader) const override;
    // The child elements, and in mode 2 the attributes too.
    int CountValues() const override;
    ~CXmlBaseDataObject() override = default;
    // Mode 2 also counts an attribute of the name.
    virtual bool HasValue(const char* name) const;
    // Every write first removes the value of the name, then appends after the existing children.
    // A name that would make the document unreadable is refused (false, nothing changes): in modes 0
    // and 2 one that is not an XML name, in mode 1 one that is not an XML text (IsXmlText). A text
    // that is not an XML text is written mended (MendXmlText), so the write succeeds and stays
    // readable. Every other text reads back as written: U+FEFF is printed as its character reference and
    // a blank text goes into a CDATA section (the parser would skip either). A null text is written as "".
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* value) override;
    bool WriteData(const char* name, const void* data, int size) override;
    // The element stays even when the writer fails; the writer's result is returned.
    bool WriteObject(const char* name, const ISerialize& writer) override;
    // Removes the attribute (mode 2) and the first child element of the name; true with an element.
    virtual bool RemoveValue(const char* name);
    // Removes every child node, and in mode 2 every attribute.
    virtual void RemoveAll();

    int GetNamingMode() const { return m_namingMode; }

protected:
    // A null element, or an unknown naming mode, leaves the view without an element.
    void SetCurrentElement(TiXmlElement* element);
    // Looks the children of an element with many of them up by name from here on, through this
    // view's own writes: each lookup of a stored count's items then takes the same time, found or not.
    void IndexChildren() const;
    TiXmlElement* GetCurrentElement() const { return m_element; }
    // Holds what is written into an element without content in the table instead of nodes, until
    // something else is asked of it; objects written from here on are held there too.
    void HoldNewValuesIn(CXmlPendingValues& pending);

private:
    using TNode = CXmlPendingValues::TNode;

    // A view over an object held in the table.
    CXmlBaseDataObject(CXmlPendingValues& pending, TNode node, int namingMode);
    // Whether the view writes into the table.
    bool IsPending() const { return m_node != CXmlPendingValues::kNoNode; }
    bool HasElement() const { return m_element != nullptr || IsPending(); }
    // Makes the table's values nodes, and the view one over its object's element, before anything but
    // appending a new name is done with it.
    void Settle() const;
    // Appends a child to the view's held object, unless the name is written already or the table is
    // full: false, and the view is settled, when it must be written as nodes.
    bool AppendPending(CXmlPendingValues::EKind kind, const char* kindTag, const char* name,
                       const char* text);
    // The held child of the name, or kNoNode.
    TNode FindPending(const char* name) const;
    // Whether the name is one of the numbered names that came in order, which the index leaves out.
    bool IsCountedInOrder(const char* name) const;
    bool HasNumberingPrefix(const char* name, size_t prefixLength) const;
    // Indexes the numbered names too, and looks every name up from here on.
    void StopNumbering();
    // The first child element that holds the value of the name, or null.
    TiXmlElement* FindChild(const char* name) const;
    // The text a child is found by: its tag, or in mode 1 its name attribute (null without one).
    const char* KeyOf(const TiXmlElement& child) const;
    // The text of a plain value; found tells whether the value exists, the text is null without text.
    const char* FindText(const char* name, bool& found) const;
    // Whether the name can be written in this mode: an element or attribute name, or in mode 1 the
    // value of the name attribute.
    bool IsWritableName(const char* name) const;
    // Removes the value of the name and appends the text under the kind's tag (mode 1), as the element
    // of the name (mode 0) or as the attribute of the name (mode 2).
    bool WriteText(const char* name, const char* kindTag, const char* text);
    // Appends the child element of a value written under the kind's tag (mode 1) or as the name.
    TiXmlElement* AppendValueElement(const char* kindTag, const char* name);
    // Back to finding children by walking them.
    void ForgetIndex() const;
    template <class T>
    bool ReadNumber(const char* name, T& value) const;

    // The key of an entry of an index: a child element, or a held child's row + 1.
    const char* KeyOfEntry(TiXmlElement* child) const;
    const char* KeyOfEntry(uint32_t heldRowPlusOne) const;

    // The first child of each name: one flat table of hashes and children, probed in line, so that
    // a million values cost no node of their own and a look-up seldom leaves the table's cache lines.
    // A child is an entry other than the empty TEntry{}.
    template <class TEntry>
    class TChildIndex
    {
    public:
        void Clear();
        size_t Count() const { return m_count; }
        // The child of the key, or TEntry{}.
        TEntry Find(std::string_view key, const CXmlBaseDataObject& owner) const;
        // False, leaving the table as it was, when the key is already there.
        bool Insert(std::string_view key, TEntry child, const CXmlBaseDataObject& owner);
        void Erase(std::string_view key, const CXmlBaseDataObject& owner);

    private:
        struct SSlot
        {
            uint32_t hash = 0;
            TEntry child{};
        };
        // The slot holding the key, or the empty slot where its probe ends.
        size_t SlotOf(std::string_view key, uint32_t hash, const CXmlBaseDataObject& owner) const;
        void Grow();

        std::vector<SSlot, CoreUtilities::TLargePageAllocator<SSlot>> m_slots;
        size_t m_count = 0;
    };

    mutable TiXmlElement* m_element = nullptr;
    int m_namingMode;
    // While the view writes into the table: its object there, its last child and how many it has.
    CXmlPendingValues* m_pending = nullptr;
    mutable TNode m_node = CXmlPendingValues::kNoNode;
    TNode m_lastPending = CXmlPendingValues::kNoNode;
    size_t m_pendingCount = 0;
    // The first names ending in a number under one prefix ("param0", "param1", ... as lists write their
    // items): while each is numbered above the one before, a new one is known not to be written without
    // a look-up, and the index leaves them out.
    struct SNumbering
    {
        // A child named with the prefix.
        TNode example = CXmlPendingValues::kNoNode;
        size_t prefixLength = 0;
        uint64_t last = 0;
        bool inOrder = true;
    };
    SNumbering m_numbering;
    // The first child of each name, keyed by texts the children hold. While indexed, a name missing
    // here has no child: a view over an element it filled itself, or over a parsed one it indexed,
    // never searches the children. Writes keep it whole; removing the first of two children of one
    // name does not, so an index over such duplicates is dropped at the first removal.
    mutable TChildIndex<TiXmlElement*> m_index;
    // A held object's children by name, from its 32nd on.
    mutable TChildIndex<uint32_t> m_pendingIndex;
    mutable bool m_indexed = false;
    // No two children share a key, and every child has one.
    mutable bool m_indexHoldsEveryChild = true;
};

} // namespace Zindel::Serialization
