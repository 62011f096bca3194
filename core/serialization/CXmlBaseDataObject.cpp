// The data stream over one element of an XML document.
#include "core/serialization/CXmlBaseDataObject.h"

#include "core/serialization/Base64.h"
#include "core/serialization/XmlChecks.h"
#include "core/string/StringFunctions.h"

#include <tinyxml.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

namespace Zindel::Serialization
{

namespace
{

// These are the element tags of the typed-elements mode, one per kind. In that mode the value's
// name goes into the name attribute, not the tag.
constexpr const char* kBoolTag = "BOOL";
constexpr const char* kIntTag = "INTEGER";
constexpr const char* kFloatTag = "FLOAT";
constexpr const char* kDoubleTag = "DOUBLE";
constexpr const char* kStringTag = "STRING";
constexpr const char* kDataTag = "DATA";
constexpr const char* kObjectTag = "OBJECT";

// With any other mode, SetCurrentElement keeps no element, so lookups find nothing and CountValues
// returns 0.
bool IsKnownMode(int mode)
{
    return mode == CXmlBaseDataObject::kElementNames || mode == CXmlBaseDataObject::kTypedElements ||
           mode == CXmlBaseDataObject::kAttributeNames;
}

const char* NameOrEmpty(const char* name)
{
    return name != nullptr ? name : "";
}

// Room for any int, and for "%.20g" of any double with its sign and exponent.
using CNumberText = char[64];

// The number texts come from to_chars, which never looks at the locale: the decimal point is
// always ".". General format with a precision is exactly printf's "%.*g".
void FormatNumber(CNumberText& text, double value, int precision)
{
    // One byte of the buffer is kept back for the NUL written at result.ptr. Floats get 11
    // significant digits and doubles 20, more than the 9 and 17 needed to read the same value
    // back.
    const auto result =
        std::to_chars(text, text + sizeof(CNumberText) - 1, value, std::chars_format::general, precision);
    *result.ptr = '\0';
}

void FormatNumber(CNumberText& text, int value)
{
    // "-2147483648", the longest 32-bit int, takes 11 of the 63 characters.
    const auto result = std::to_chars(text, text + sizeof(CNumberText) - 1, value);
    *result.ptr = '\0';
}

// Below this many children a walk is as quick as a table.
constexpr size_t kIndexedChildren = 32;

// Splits a name ending in a decimal number without leading zeros ("param12") after its prefix; false
// for other names.
bool SplitNumberedName(const char* name, size_t& prefixLength, uint64_t& number)
{
    // For "param12" the scan stops at index 5, giving two digits, number 12 and prefixLength 5.
    // "item0" splits with number 0, while "item07" and "item" fail. At most 18 digits keeps the
    // number below 10^18, which fits in uint64_t.
    const size_t length = std::strlen(name);
    size_t start = length;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
    {
        --start;
    }
    const size_t digits = length - start;
    if (digits == 0 || digits > 18 || (digits > 1 && name[start] == '0'))
    {
        return false;
    }
    number = 0;
    for (size_t i = start; i < length; ++i)
    {
        number = number * 10 + static_cast<uint64_t>(name[i] - '0');
    }
    prefixLength = start;
    return true;
}

uint32_t HashOf(std::string_view key)
{
    // The std::hash value is cut to 32 bits. The index compares these stored bits before it reads
    // any key.
    return static_cast<uint32_t>(std::hash<std::string_view>()(key));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips the white space and the "+" that stream extraction accepts before a number; null when what
// follows cannot start a decimal number (so "nan", "inf" and hexadecimal texts are not numbers).
const char* StartOfNumber(const char* text)
{
    // Skips spaces and '\t' through '\r', that is tab, line feed, vertical tab, form feed and
    // carriage return.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
    {
        ++text;
    }
    const char* digits = text;
    // from_chars rejects a leading '+', so the returned text starts after it, while a '-' stays
    // because from_chars reads it. " +7" gives "7", "-.5" stays "-.5", and "-x" and "nan" give
    // null.
    if (*digits == '+')
    {
        text = ++digits;
    }
    else if (*digits == '-')
    {
        ++digits;
    }
    if (IsDigit(digits[0]) || (digits[0] == '.' && IsDigit(digits[1])))
    {
        return text;
    }
    return nullptr;
}

// Reads the leading decimal number of the text; the rest of the text is ignored. A value outside
// the type's range fails.
template <class T>
bool ParseNumber(const char* text, T& value)
{
    const char* start = StartOfNumber(text);
    if (start == nullptr)
    {
        return false;
    }
    T parsed{};
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>)
    {
        // from_chars stops at the first character that cannot continue the number, so "12abc"
        // reads 12 and an int read of "1.5" reads 1. An int read of ".5" passes StartOfNumber but
        // fails here, and a value beyond T's range fails with result_out_of_range.
        result = std::from_chars(start, start + std::strlen(start), parsed, std::chars_format::general);
    }
    else
    {
        result = std::from_chars(start, start + std::strlen(start), parsed);
    }
    if (result.ec != std::errc())
    {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseNumber(const char* text, bool& value)
{
    long parsed = 0;
    // The text is parsed as a long, so "1" and "0" succeed, "2" fails, and "1.9" reads 1 and gives
    // true.
    if (!ParseNumber(text, parsed) || (parsed != 0 && parsed != 1))
    {
        return false;
    }
    value = parsed == 1;
    return true;
}

// The text of an element whose first child is a text node, or null.
const char* TextOf(const TiXmlElement& element)
{
    // Only the first child is looked at. An element whose text follows a comment or a child
    // element reads as having no text.
    const TiXmlNode* child = element.FirstChild();
    const TiXmlText* text = child != nullptr ? child->ToText() : nullptr;
    return text != nullptr ? text->Value() : nullptr;
}

} // namespace

CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element, int namingMode) : m_namingMode(namingMode)
{
    SetCurrentElement(element);
}

// This is a view of a row in the pending store. It has no element until Settle turns the pending
// values into nodes.
CXmlBaseDataObject::CXmlBaseDataObject(CXmlPendingValues& pending, TNode node, int namingMode)
    : m_namingMode(namingMode), m_pending(&pending), m_node(node)
{
}

void CXmlBaseDataObject::SetCurrentElement(TiXmlElement* element)
{
    // Each call drops the pending row and the counts, so a view moved to another element starts
    // over on plain nodes.
    m_element = IsKnownMode(m_namingMode) ? element : nullptr;
    m_node = CXmlPendingValues::kNoNode;
    m_lastPending = CXmlPendingValues::kNoNode;
    m_pendingCount = 0;
    ForgetIndex();
    // An element without children is one this view fills: it knows every name it writes.
    if (m_element != nullptr && m_element->FirstChildElement() == nullptr)
    {
        // Its empty index is still whole, and AppendValueElement adds each new child, so lookups
        // use the index from the first write on.
        m_indexed = true;
    }
}

void CXmlBaseDataObject::HoldNewValuesIn(CXmlPendingValues& pending)
{
    m_pending = &pending;
    // Only an element with no children and no attributes takes pending values. An element that
    // already holds anything keeps writing nodes directly.
    if (m_element != nullptr && m_element->FirstChild() == nullptr && m_element->FirstAttribute() == nullptr)
    {
        pending.Start(*m_element);
        m_node = CXmlPendingValues::kRoot;
        ForgetIndex();
    }
}

void CXmlBaseDataObject::Settle() const
{
    if (!IsPending())
    {
        return;
    }
    // Settle is the only step that leaves the pending row. Reads, removals and refused appends all
    // call it, and afterwards the view works on the element its row became.
    m_pending->Materialize();
    m_element = m_pending->ElementOf(m_node);
    m_node = CXmlPendingValues::kNoNode;
    // The pending index holds row numbers, which mean nothing once the nodes exist.
    m_pendingIndex.Clear();
    // The view wrote every child of its element.
    IndexChildren();
    // With fewer than 32 values IndexChildren leaves m_indexed false. It is set here only when the
    // element has no child elements, since its empty index is then whole.
    if (m_element != nullptr && !m_indexed)
    {
        m_indexed = m_element->FirstChildElement() == nullptr;
    }
}

CXmlBaseDataObject::TNode CXmlBaseDataObject::FindPending(const char* name) const
{
    // At 32 or more pending values the hash index answers. Its entries are row+1, so an empty
    // slot's 0 turns back into kNoNode.
    if (m_pendingCount >= kIndexedChildren)
    {
        const uint32_t entry = m_pendingIndex.Find(name, *this);
        return entry != 0 ? entry - 1 : CXmlPendingValues::kNoNode;
    }
    // Below 32 values the row's children are walked in write order, comparing keys exactly.
    for (TNode child = m_pending->FirstChild(m_node); child != CXmlPendingValues::kNoNode;
         child = m_pending->NextSibling(child))
    {
        if (std::strcmp(m_pending->KeyOf(child), name) == 0)
        {
            return child;
        }
    }
    return CXmlPendingValues::kNoNode;
}

bool CXmlBaseDataObject::IsCountedInOrder(const char* name) const
{
    size_t prefixLength = 0;
    uint64_t number = 0;
    // True for a name in the in-order run, for example "Item5" while the run was started by
    // "Item0".
    return SplitNumberedName(name, prefixLength, number) && HasNumberingPrefix(name, prefixLength);
}

bool CXmlBaseDataObject::HasNumberingPrefix(const char* name, size_t prefixLength) const
{
    // The prefix is compared with the key of the run's first name. A run started by "Item0" has
    // prefix length 4 and prefix "Item".
    return m_numbering.inOrder && m_numbering.example != CXmlPendingValues::kNoNode &&
           prefixLength == m_numbering.prefixLength &&
           std::strncmp(name, m_pending->KeyOf(m_numbering.example), prefixLength) == 0;
}

void CXmlBaseDataObject::StopNumbering()
{
    // Counted names are kept out of the pending index, so when the run ends they are added and
    // FindPending can reach every name. Below 32 values there is no index, and the walk sees them
    // anyway.
    if (!m_numbering.inOrder)
    {
        return;
    }
    if (m_pendingCount >= kIndexedChildren)
    {
        for (TNode child = m_pending->FirstChild(m_node); child != CXmlPendingValues::kNoNode;
             child = m_pending->NextSibling(child))
        {
            if (IsCountedInOrder(m_pending->KeyOf(child)))
            {
                m_pendingIndex.Insert(m_pending->KeyOf(child), child + 1, *this);
            }
        }
    }
    m_numbering.inOrder = false;
}

bool CXmlBaseDataObject::AppendPending(CXmlPendingValues::EKind kind, const char* kindTag, const char* name,
                                       const char* text)
{
    // An inactive store has been materialized through another view that shares it.
    if (!m_pending->IsActive())
    {
        // Something read the document while this object was written: its values are nodes now.
        Settle();
        return false;
    }
    const char* key = NameOrEmpty(name);
    size_t prefixLength = 0;
    uint64_t number = 0;
    const bool numbered = SplitNumberedName(key, prefixLength, number);
    // A counted name's number is above every earlier name of its prefix, so it cannot be present
    // yet and needs no lookup. A number at or below the last one ends the run for good.
    bool counted = numbered && HasNumberingPrefix(key, prefixLength);
    if (counted && number <= m_numbering.last)
    {
        // After "Item0" and "Item1", writing "Item1" again stops the run. The name is then looked
        // up, found, and the view settles.
        StopNumbering();
        counted = false;
    }
    TNode node = CXmlPendingValues::kNoNode;
    // Numbered above the last of its prefix, the name is not written yet.
    if (counted || FindPending(key) == CXmlPendingValues::kNoNode)
    {
        // In typed mode the tag is the kind tag and the name is kept as the value's key beside it.
        // For attributes and the other modes, the name itself is the tag or attribute name.
        const bool typed = m_namingMode == kTypedElements && kind != CXmlPendingValues::EKind::kAttribute;
        node = m_pending->Append(m_node, m_lastPending, kind, typed ? kindTag : key, typed ? key : nullptr,
                                 text != nullptr ? text : "");
    }
    if (node == CXmlPendingValues::kNoNode)
    {
        // A name written again replaces its value, which the nodes do.
        Settle();
        return false;
    }
    m_lastPending = node;
    ++m_pendingCount;
    // The first numbered name written while the run is open sets the prefix; "ItemName0" gives
    // prefix length 8. Later names with another prefix length, such as "Item0", are looked up
    // normally.
    if (numbered && m_numbering.inOrder && m_numbering.example == CXmlPendingValues::kNoNode)
    {
        m_numbering.example = node;
        m_numbering.prefixLength = prefixLength;
        counted = true;
    }
    if (counted)
    {
        m_numbering.last = number;
    }
    // At exactly the 32nd value the index is built from every child written so far, except the
    // counted ones. Each later uncounted value is added as it arrives.
    if (m_pendingCount == kIndexedChildren)
    {
        for (TNode child = m_pending->FirstChild(m_node); child != CXmlPendingValues::kNoNode;
             child = m_pending->NextSibling(child))
        {
            if (!IsCountedInOrder(m_pending->KeyOf(child)))
            {
                m_pendingIndex.Insert(m_pending->KeyOf(child), child + 1, *this);
            }
        }
    }
    else if (m_pendingCount > kIndexedChildren && !counted)
    {
        m_pendingIndex.Insert(key, node + 1, *this);
    }
    return true;
}

const char* CXmlBaseDataObject::KeyOfEntry(TiXmlElement* child) const
{
    return KeyOf(*child);
}

// Pending entries hold row+1, so this returns the key of that row.
const char* CXmlBaseDataObject::KeyOfEntry(uint32_t heldRowPlusOne) const
{
    return m_pending->KeyOf(heldRowPlusOne - 1);
}

void CXmlBaseDataObject::ForgetIndex() const
{
    m_index.Clear();
    m_indexed = false;
    // An empty index counts as whole until IndexChildren meets a child it cannot hold.
    m_indexHoldsEveryChild = true;
}

void CXmlBaseDataObject::IndexChildren() const
{
    ForgetIndex();
    // With fewer than 32 values the view stays unindexed, and lookups walk the children.
    if (m_element == nullptr || static_cast<size_t>(CountValues()) < kIndexedChildren)
    {
        return;
    }
    for (TiXmlElement* child = m_element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* key = KeyOf(*child);
        // A child without a key, such as a typed element missing its name attribute, leaves the
        // index incomplete, and so does a second child of a name already held. The first child of
        // each name is the one held, the same one the walk in FindChild returns.
        if (key == nullptr || !m_index.Insert(key, child, *this))
        {
            m_indexHoldsEveryChild = false;
        }
    }
    m_indexed = true;
}

template <class TEntry>
void CXmlBaseDataObject::TChildIndex<TEntry>::Clear()
{
    m_slots.clear();
    // shrink_to_fit asks for the slots' memory to be given back as well.
    m_slots.shrink_to_fit();
    m_count = 0;
}

template <class TEntry>
size_t CXmlBaseDataObject::TChildIndex<TEntry>::SlotOf(std::string_view key, uint32_t hash,
                                                       const CXmlBaseDataObject& owner) const
{
    // The slot count is a power of two (64, then doubled), so the mask wraps the probe. Find and
    // Erase return on an empty table and Insert grows first, so an empty table is never probed.
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask)
    {
        const SSlot& entry = m_slots[slot];
        // An empty slot, a null element or row 0, ends the probe. The key is absent, and this is
        // the slot where it would go.
        if (entry.child == TEntry{})
        {
            return slot;
        }
        // The stored hash is compared first, so keys are read only on a likely match.
        if (entry.hash == hash)
        {
            const char* held = owner.KeyOfEntry(entry.child);
            if (held != nullptr && key == held)
            {
                return slot;
            }
        }
    }
}

template <class TEntry>
TEntry CXmlBaseDataObject::TChildIndex<TEntry>::Find(std::string_view key,
                                                     const CXmlBaseDataObject& owner) const
{
    if (m_count == 0)
    {
        return TEntry{};
    }
    return m_slots[SlotOf(key, HashOf(key), owner)].child;
}

template <class TEntry>
bool CXmlBaseDataObject::TChildIndex<TEntry>::Insert(std::string_view key, TEntry child,
                                                     const CXmlBaseDataObject& owner)
{
    // At most half full, so that a probe for a missing key meets an empty slot soon.
    if ((m_count + 1) * 2 > m_slots.size())
    {
        Grow();
    }
    const uint32_t hash = HashOf(key);
    SSlot& slot = m_slots[SlotOf(key, hash, owner)];
    // A filled slot means the key is already held. The earlier entry stays and the insert reports
    // false.
    if (slot.child != TEntry{})
    {
        return false;
    }
    slot = {hash, child};
    ++m_count;
    return true;
}

template <class TEntry>
void CXmlBaseDataObject::TChildIndex<TEntry>::Erase(std::string_view key, const CXmlBaseDataObject& owner)
{
    if (m_count == 0)
    {
        return;
    }
    const size_t mask = m_slots.size() - 1;
    size_t hole = SlotOf(key, HashOf(key), owner);
    if (m_slots[hole].child == TEntry{})
    {
        return;
    }
    m_slots[hole] = SSlot();
    --m_count;
    // Entries after the hole whose probe passed through it move into it, so that every probe still
    // reaches its entry before an empty slot.
    for (size_t slot = (hole + 1) & mask; m_slots[slot].child != TEntry{}; slot = (slot + 1) & mask)
    {
        const size_t home = m_slots[slot].hash & mask;
        // An entry stays only when its home lies in the cyclic range after the hole up to its own
        // slot. With mask 63 and hole 10, an entry at 12 with home 9 moves to 10 and 12 becomes
        // the hole, while one at 13 with home 13 stays. Around the wrap, with hole 62, an entry at
        // slot 1 with home 63 stays.
        const bool homeAfterHole =
            hole <= slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
        if (!homeAfterHole)
        {
            m_slots[hole] = m_slots[slot];
            m_slots[slot] = SSlot();
            hole = slot;
        }
    }
}

template <class TEntry>
void CXmlBaseDataObject::TChildIndex<TEntry>::Grow()
{
    std::vector<SSlot, CoreUtilities::TLargePageAllocator<SSlot>> old;
    old.swap(m_slots);
    // Entries are placed again by their kept hash, with no key comparison, since the held keys are
    // all different.
    m_slots.resize(old.empty() ? 64 : old.size() * 2);
    const size_t mask = m_slots.size() - 1;
    for (const SSlot& entry : old)
    {
        if (entry.child != TEntry{})
        {
            size_t slot = entry.hash & mask;
            while (m_slots[slot].child != TEntry{})
            {
                slot = (slot + 1) & mask;
            }
            m_slots[slot] = entry;
        }
    }
}

const char* CXmlBaseDataObject::KeyOf(const TiXmlElement& child) const
{
    // In typed mode the key is the name attribute, which may be missing; in the other modes it is
    // the tag name.
    return m_namingMode == kTypedElements ? child.Attribute(kXmlNameAttribute) : child.Value();
}

TiXmlElement* CXmlBaseDataObject::FindChild(const char* name) const
{
    // Every lookup settles first, so pending values are elements before they are searched.
    Settle();
    if (m_element == nullptr)
    {
        return nullptr;
    }
    const char* wanted = NameOrEmpty(name);
    if (m_indexed)
    {
        // A child the index left out either has no key, which no name matches, or repeats an
        // earlier name, which the walk would skip too. So the index answers as the walk would.
        return m_index.Find(wanted, *this);
    }
    for (TiXmlElement* child = m_element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* key = KeyOf(*child);
        if (key != nullptr && std::strcmp(key, wanted) == 0)
        {
            return child;
        }
    }
    return nullptr;
}

const char* CXmlBaseDataObject::FindText(const char* name, bool& found) const
{
    Settle();
    found = false;
    if (m_element == nullptr)
    {
        return nullptr;
    }
    if (m_namingMode == kAttributeNames)
    {
        const char* attribute = m_element->Attribute(NameOrEmpty(name));
        // The attribute's text is what is returned. A child element of the name also counts as
        // found, but its text is not read here.
        found = attribute != nullptr || FindChild(name) != nullptr;
        return attribute;
    }
    const TiXmlElement* child = FindChild(name);
    found = child != nullptr;
    return child != nullptr ? TextOf(*child) : nullptr;
}

template <class T>
bool CXmlBaseDataObject::ReadNumber(const char* name, T& value) const
{
    bool found = false;
    const char* text = FindText(name, found);
    // A missing value or an element without text fails the read; found is not needed for numbers.
    return text != nullptr && ParseNumber(text, value);
}

bool CXmlBaseDataObject::ReadBool(const char* name, bool& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::ReadInt(const char* name, int& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::ReadFloat(const char* name, float& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double& value) const
{
    return ReadNumber(name, value);
}

bool CXmlBaseDataObject::ReadString(const char* name, char*& value) const
{
    bool found = false;
    const char* text = FindText(name, found);
    if (!found)
    {
        return false;
    }
    // An element without a text child reads as "".
    value = Core::CreateTextCopy(text != nullptr ? text : "");
    return true;
}

bool CXmlBaseDataObject::ReadData(const char* name, unsigned char*& data, int& size) const
{
    bool found = false;
    const char* text = FindText(name, found);
    if (!found)
    {
        return false;
    }
    if (text == nullptr || text[0] == '\0')
    {
        // Empty data is written as an empty text, which a saved and reloaded document no longer has.
        data = nullptr;
        size = 0;
        return true;
    }
    int decodedSize = 0;
    // A text that Base64Decode cannot decode fails the read.
    unsigned char* decoded = CoreUtilities::Base64Decode(text, decodedSize);
    if (decoded == nullptr)
    {
        return false;
    }
    data = decoded;
    size = decodedSize;
    return true;
}

bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& reader) const
{
    TiXmlElement* child = FindChild(name);
    if (child == nullptr)
    {
        return false;
    }
    // The nested view is indexed right away, so a reader of 32 or more values looks each one up by
    // hash from its first read.
    CXmlBaseDataObject view(child, m_namingMode);
    view.IndexChildren();
    return reader.DeSerialize(view);
}

int CXmlBaseDataObject::CountValues() const
{
    Settle();
    if (m_element == nullptr)
    {
        return 0;
    }
    int count = 0;
    // Every child element counts, including typed ones without a name; attribute mode adds the
    // attributes. Both loops stop at INT_MAX.
    for (const TiXmlElement* child = m_element->FirstChildElement(); child != nullptr && count < INT_MAX;
         child = child->NextSiblingElement())
    {
        ++count;
    }
    if (m_namingMode == kAttributeNames)
    {
        for (const TiXmlAttribute* attribute = m_element->FirstAttribute();
             attribute != nullptr && count < INT_MAX; attribute = attribute->Next())
        {
            ++count;
        }
    }
    return count;
}

bool CXmlBaseDataObject::HasValue(const char* name) const
{
    bool found = false;
    FindText(name, found);
    return found;
}

bool CXmlBaseDataObject::IsWritableName(const char* name) const
{
    // In typed mode the name is stored as an attribute value, so any XML text is allowed. In the
    // other modes it becomes a tag or attribute name and must be an XML name.
    return HasElement() && (m_namingMode == kTypedElements ? IsXmlText(NameOrEmpty(name)) : IsXmlName(name));
}

bool CXmlBaseDataObject::WriteText(const char* name, const char* kindTag, const char* rawText)
{
    if (!IsWritableName(name))
    {
        return false;
    }
    std::string mended;
    const char* text = rawText;
    // mended owns the replacement text until the write ends, so text stays valid through the
    // append.
    if (!IsXmlText(rawText))
    {
        mended = MendXmlText(rawText);
        text = mended.c_str();
    }
    // When AppendPending returns false the view has settled, or was never pending, so the path
    // below works on nodes.
    if (IsPending() && AppendPending(m_namingMode == kAttributeNames ? CXmlPendingValues::EKind::kAttribute
                                                                     : CXmlPendingValues::EKind::kValue,
                                     kindTag, name, text))
    {
        return true;
    }
    // The old value goes first, so a name written again is replaced, not repeated. In attribute
    // mode this also removes a child element of the same name.
    RemoveValue(name);
    if (m_namingMode == kAttributeNames)
    {
        m_element->SetAttribute(name, text);
        return true;
    }
    TiXmlElement* element = AppendValueElement(kindTag, name);
    element->LinkEndChild(CXmlPendingValues::NewValueText(text));
    return true;
}

TiXmlElement* CXmlBaseDataObject::AppendValueElement(const char* kindTag, const char* name)
{
    TiXmlElement* element = m_namingMode == kTypedElements
                                ? CXmlPendingValues::AppendElement(*m_element, kindTag, NameOrEmpty(name))
                                : CXmlPendingValues::AppendElement(*m_element, name, nullptr);
    if (m_indexed)
    {
        // The write removed the name's child first, so the new one is the first of its name.
        if (const char* key = KeyOf(*element))
        {
            m_index.Insert(key, element, *this);
        }
    }
    return element;
}

bool CXmlBaseDataObject::WriteBool(const char* name, const bool& value)
{
    // A read accepts only 0 and 1 back for a bool.
    return WriteText(name, kBoolTag, value ? "1" : "0");
}

bool CXmlBaseDataObject::WriteInt(const char* name, const int& value)
{
    CNumberText text;
    FormatNumber(text, value);
    return WriteText(name, kIntTag, text);
}

bool CXmlBaseDataObject::WriteFloat(const char* name, const float& value)
{
    CNumberText text;
    FormatNumber(text, static_cast<double>(value), 11);
    return WriteText(name, kFloatTag, text);
}

bool CXmlBaseDataObject::WriteDouble(const char* name, const double& value)
{
    CNumberText text;
    FormatNumber(text, value, 20);
    return WriteText(name, kDoubleTag, text);
}

bool CXmlBaseDataObject::WriteString(const char* name, const char* value)
{
    return WriteText(name, kStringTag, value != nullptr ? value : "");
}

bool CXmlBaseDataObject::WriteData(const char* name, const void* data, int size)
{
    // When encoding gives null, the write fails before the element is touched.
    const std::unique_ptr<char[]> text(CoreUtilities::Base64Encode(data, size));
    return text != nullptr && WriteText(name, kDataTag, text.get());
}

bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& writer)
{
    if (!IsWritableName(name))
    {
        return false;
    }
    if (IsPending() && AppendPending(CXmlPendingValues::EKind::kObject, kObjectTag, name, nullptr))
    {
        // The nested view shares the pending store and writes under the new object's row, so the
        // object's own values stay pending too.
        CXmlBaseDataObject view(*m_pending, m_lastPending, m_namingMode);
        return writer.Serialize(view);
    }
    RemoveValue(name);
    TiXmlElement* element = AppendValueElement(kObjectTag, name);
    // The new element is empty, so its view starts indexed and writes nodes directly.
    CXmlBaseDataObject view(element, m_namingMode);
    return writer.Serialize(view);
}

bool CXmlBaseDataObject::RemoveValue(const char* name)
{
    Settle();
    if (m_element == nullptr)
    {
        ForgetIndex();
        // A view without an element reports false, while an absent name on an element reports
        // true.
        return false;
    }
    if (m_namingMode == kAttributeNames)
    {
        // The attribute goes whether or not a child element of the name exists.
        m_element->RemoveAttribute(NameOrEmpty(name));
    }
    if (!m_indexed)
    {
        // Indexes an element that writes have grown past a short walk.
        IndexChildren();
    }
    TiXmlElement* child = FindChild(name);
    if (child == nullptr)
    {
        return true;
    }
    // Erase must come before RemoveChild, because probing reads the keys of held elements,
    // including the one being removed.
    if (m_indexed && m_indexHoldsEveryChild)
    {
        // No other child has the name: the index stays whole without it.
        m_index.Erase(NameOrEmpty(name), *this);
    }
    else
    {
        // Another child may share the name, or some child was left out. So the index is dropped
        // and rebuilt by the next RemoveValue, or when the view next settles from pending.
        ForgetIndex();
    }
    m_element->RemoveChild(child);
    return true;
}

void CXmlBaseDataObject::RemoveAll()
{
    Settle();
    ForgetIndex();
    if (m_element == nullptr)
    {
        return;
    }
    m_element->Clear();
    // With no children left, the empty index is whole.
    m_indexed = true;
    if (m_namingMode == kAttributeNames)
    {
        while (const TiXmlAttribute* attribute = m_element->FirstAttribute())
        {
            // Copied first: removing the attribute frees its name.
            const std::string attributeName = attribute->Name();
            m_element->RemoveAttribute(attributeName);
        }
    }
}

// The member templates are defined only here, so both entry kinds are instantiated: element
// pointers for nodes and row+1 numbers for pending values.
template class CXmlBaseDataObject::TChildIndex<TiXmlElement*>;
template class CXmlBaseDataObject::TChildIndex<uint32_t>;

} // namespace Zindel::Serialization
