#pragma once

#include "KQHeapTracker.h"

#include <QIcon>
#include <QKeySequence>
#include <QPointer>

#include <vector>

class KQActionItemUpdateIFace_c;

/// The declaration of one entry of a menu or a tool bar. It creates nothing by itself.
class KQGUI_EXPORT KQActionDataItem_c : public QObject, public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    enum KQType_e : int
    {
        eType_Item = 0,
        eType_Separator = 1
    };

    /// @p type is a KQType_e. The entry starts enabled and visible.
    explicit KQActionDataItem_c(int type = eType_Item);
    KQActionDataItem_c(const KQActionDataItem_c& other);

    int GetType() const { return m_fields.type; }

    const KQstr& GetId() const { return m_fields.id; }
    void SetId(const KQstr& id) { m_fields.id = id; }
    /// The entry that this one goes under.
    const KQstr& GetParentId() const { return m_fields.parentId; }
    void SetParentId(const KQstr& parentId) { m_fields.parentId = parentId; }

    const KQstr& GetText() const { return m_fields.text; }
    void SetText(const KQstr& text) { m_fields.text = text; }
    const KQstr& GetTooltip() const { return m_fields.tooltip; }
    void SetTooltip(const KQstr& tooltip) { m_fields.tooltip = tooltip; }
    const QIcon& GetIconSet() const { return m_fields.icon; }
    void SetIconSet(const QIcon& icon) { m_fields.icon = icon; }
    const QKeySequence& GetKeySequence() const { return m_fields.keys; }
    void SetKeySequence(const QKeySequence& keys) { m_fields.keys = keys; }

    /// The entry is connected only if it has all three of a signal, such as `SIGNAL(SignalActivated())`, a
    /// receiver and a `SLOT()`. The receiver is not owned.
    const KQstr& GetFromMember() const { return m_fields.signal; }
    void SetFromMember(const char* signal) { m_fields.signal = signal; }
    const QObject* GetToObject() const { return m_fields.receiver; }
    void SetToObject(const QObject* receiver) { m_fields.receiver = receiver; }
    const KQstr& GetToMember() const { return m_fields.slot; }
    void SetToMember(const char* slot) { m_fields.slot = slot; }

    /// Not owned; may be null.
    KQActionItemUpdateIFace_c* GetUpdate() const;
    void SetUpdate(const KQActionItemUpdateIFace_c* update) { m_fields.update = update; }

    bool GetEnabled() const { return m_fields.enabled; }
    void SetEnabled(bool enabled) { m_fields.enabled = enabled; }
    bool GetVisible() const { return m_fields.visible; }
    void SetVisible(bool visible) { m_fields.visible = visible; }
    /// Whether the entry can be checked, and whether it starts checked.
    bool GetToggle() const { return m_fields.toggle; }
    void SetToggle(bool toggle) { m_fields.toggle = toggle; }
    bool GetToggleState() const { return m_fields.toggleState; }
    void SetToggleState(bool on) { m_fields.toggleState = on; }
    /// A flag for the host's use. The framework never reads it.
    bool GetChecked() const { return m_fields.checked; }
    void SetChecked(bool checked) { m_fields.checked = checked; }

private:
    /// Kept apart from the QObject, which cannot be copied.
    struct Fields_t
    {
        int type = eType_Item;
        KQstr id;
        KQstr parentId;
        KQstr text;
        KQstr tooltip;
        QIcon icon;
        QKeySequence keys;
        KQstr signal;
        QPointer<const QObject> receiver;
        KQstr slot;
        const KQActionItemUpdateIFace_c* update = nullptr;
        bool enabled = true;
        bool visible = true;
        bool toggle = false;
        bool toggleState = false;
        bool checked = false;
    };

    Fields_t m_fields;
};

/// The entries that a component declares, in order, for KQGUIActionManager_c::AddActionData().
///
/// The list owns its records, and copies one that it is given. Ids need not be unique: an id stands for the
/// first record that has it. For an id that none has, an operation does nothing, and gives false if it can.
class KQGUI_EXPORT KQActionData_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    using const_iterator = std::vector<KQActionDataItem_c*>::const_iterator;

    KQActionData_c();
    KQActionData_c(const KQActionData_c& other);
    KQActionData_c& operator=(const KQActionData_c& other);
    /// Appends copies of the records of @p other.
    KQActionData_c& operator+=(const KQActionData_c& other);
    ~KQActionData_c() override;

    /// These four append a record. Mind the order: the parent before the id, and the slot before the signal.
    void AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text, const QIcon& icon,
                 QKeySequence keys, const QObject* receiver, const KQstr& slot, const KQstr& signal,
                 const KQActionItemUpdateIFace_c* update = nullptr, bool enabled = true, bool toggle = false);
    void AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text, bool enabled = true,
                 bool toggle = false);
    void AddItem(const KQActionDataItem_c* record);
    void AddSeparator(const KQstr& parentId, const KQstr& id);

    /// The same four, in front of the record @p existingId.
    bool InsertBefore(const KQstr& existingId, const KQstr& parentId, const KQstr& id, const KQstr& text,
                      const QIcon& icon, QKeySequence keys, const QObject* receiver, const KQstr& slot,
                      const KQstr& signal, const KQActionItemUpdateIFace_c* update = nullptr,
                      bool enabled = true, bool toggle = false);
    bool InsertBefore(const KQstr& existingId, const KQstr& parentId, const KQstr& id, const KQstr& text,
                      bool enabled = true, bool toggle = false);
    bool InsertBefore(const KQstr& existingId, const KQActionDataItem_c* record);
    bool AddSeparatorBefore(const KQstr& existingId, const KQstr& parentId, const KQstr& id);

    /// The same four, behind the record @p existingId.
    bool InsertAfter(const KQstr& existingId, const KQstr& parentId, const KQstr& id, const KQstr& text,
                     const QIcon& icon, QKeySequence keys, const QObject* receiver, const KQstr& slot,
                     const KQstr& signal, const KQActionItemUpdateIFace_c* update = nullptr,
                     bool enabled = true, bool toggle = false);
    bool InsertAfter(const KQstr& existingId, const KQstr& parentId, const KQstr& id, const KQstr& text,
                     bool enabled = true, bool toggle = false);
    bool InsertAfter(const KQstr& existingId, const KQActionDataItem_c* record);
    bool AddSeparatorAfter(const KQstr& existingId, const KQstr& parentId, const KQstr& id);

    /// Deletes the record.
    bool RemoveItem(const KQstr& id);
    /// Empties the list and deletes its records, as assignment does with those it replaces.
    void Clear();

    /// These six change the declaration, not an entry that has been built from it.
    void SetItemParentId(const KQstr& id, const KQstr& parentId);
    void SetItemText(const KQstr& id, const KQstr& text);
    void SetItemTooltip(const KQstr& id, const KQstr& tooltip);
    void SetItemEnabled(const KQstr& id, bool enabled);
    void SetItemVisible(const KQstr& id, bool visible);
    void SetItemToggleState(const KQstr& id, bool on);

    unsigned int Count() const { return static_cast<unsigned int>(m_vecRecords.size()); }

    /// These three walk the records with the list's one cursor. The list must not change meanwhile.
    const_iterator ItemsBegin() { return m_itCursor = begin(); }
    const_iterator ItemsNext() { return ++m_itCursor; }
    const_iterator ItemsEnd() const { return end(); }

    /// For a range-based loop, which leaves the cursor alone.
    const_iterator begin() const { return m_vecRecords.begin(); }
    const_iterator end() const { return m_vecRecords.end(); }

private:
    enum Side_e
    {
        eSide_Before,
        eSide_After
    };

    const_iterator GetItemIterator(const KQstr& id) const;
    KQActionDataItem_c* FindItem(const KQstr& id) const;
    bool InsertCopy(const_iterator position, const KQActionDataItem_c& record);
    bool InsertBeside(const KQstr& existingId, Side_e side, const KQActionDataItem_c& record);

    std::vector<KQActionDataItem_c*> m_vecRecords;
    const_iterator m_itCursor{};
    KQHeapTrackerActionData_c m_tracker;
};
