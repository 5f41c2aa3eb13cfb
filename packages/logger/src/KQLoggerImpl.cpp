/*
 * Turns log messages into paragraphs of a read-only text edit. Append decides what is shown,
 * ShowMessage formats it as HTML and puts it in m_waiting, and ShowWaiting empties that list into
 * the text edit. Every message passes through the list, held or not, so releasing the window keeps
 * the order. Until Init has built the text edit, ShowMessage drops what it is given.
 */
#include "KQLoggerImpl.h"

#include "KQLoggerMgr.h"

#include <KQTextEdit.h>

#include <QVBoxLayout>

#include <algorithm>

KQ_DEFINE_CLASS_IDENTITY(KQLoggerImpl_c)
KQ_DEFINE_CLASS_IDENTITY(KQLoggerBuilder_c)

KQLoggerImpl_c::KQLoggerImpl_c(QWidget& parent, const KQstr& instanceId)
    : KQViewerImpl_c(parent, instanceId, "Log", {}, "Log Window", {}, "KQLoggerImpl_c", {})
{
}

KQLoggerImpl_c::~KQLoggerImpl_c()
{
    // A guarded pointer would be cleared too late: the base classes still send events and signals as they go,
    // and whoever receives those may log.
    if (KQLoggerMgr_c::InstanceExists() && KQLoggerMgr_c::GetInstance()->GetLogWindow() == this)
        KQLoggerMgr_c::GetInstance()->SetLogWindow(nullptr);
}

bool KQLoggerImpl_c::Init(const KQstr&)
{
    Guarded(KQ_SITE, KQErrBase_c::eOutcome_RecordOnly, [this] { BuildTextEdit(); });
    // BuildTextEdit sets the member as its last step, so null here means that the building did not
    // finish.
    if (!m_pTextEdit) {
        KQ_RAISE(g_errCmn_BadAlloc);
        return false;
    }

    setAcceptDrops(true);
    // With the viewport refusing drops, one made over the text is left to the widgets around it.
    m_pTextEdit->viewport()->setAcceptDrops(false);
    return KQViewerImpl_c::Init();
}

void KQLoggerImpl_c::BuildTextEdit()
{
    constexpr int gap = 5;
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName("logger-mainlayout");
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setSpacing(gap);

    auto* textEdit = new KQTextEdit_c(this);
    textEdit->setReadOnly(true);
    textEdit->setUndoRedoEnabled(false);
    layout->addWidget(textEdit);
    m_pTextEdit = textEdit;
}

bool KQLoggerImpl_c::Append(const KQstr& text, KQLogger_c::KQMsgSeverity_e severity)
{
    if (text.isEmpty())
        return false;
    if (m_bEnabled && severity != KQLogger_c::eMsgSeverity_Debug)
        ShowMessage(text, severity);
    return true;
}

bool KQLoggerImpl_c::SetEnabled(bool enabled)
{
    // The notice goes to ShowMessage directly, so it is shown even if the window is suspended
    // already; each call with false adds another one. While the window is held, it waits in its
    // place among the messages.
    if (!enabled)
        ShowMessage("[Output to Log window has been suspended]", KQLogger_c::eMsgSeverity_Warning);
    m_bEnabled = enabled;
    return true;
}

void KQLoggerImpl_c::SetHeld(bool held)
{
    // Holding is a flag and not a count: one release shows everything, however often the window
    // was held.
    m_bHeld = held;
    if (!held)
        ShowWaiting();
}

void KQLoggerImpl_c::ShowMessage(const KQstr& text, KQLogger_c::KQMsgSeverity_e severity)
{
    if (!m_pTextEdit)
        return;
    m_waiting.append(KQLogger_c::FormatMsgAsHtml(text, severity));
    if (!m_bHeld)
        ShowWaiting();
}

void KQLoggerImpl_c::ShowWaiting()
{
    // The member is emptied before the text edit is touched. A message logged while the loop runs
    // then starts a new list and cannot disturb the iterators.
    const QStringList waiting = std::exchange(m_waiting, {});
    const auto isMarkup = [](const QString& html) { return html.contains(u'<') || html.contains(u'&'); };
    // Most messages hold neither a tag nor an entity, and need not pay for the parser: each run of them is
    // one append, a paragraph each.
    for (auto from = waiting.begin(); from != waiting.end();) {
        // Without pre-wrap, the HTML parser would collapse runs of spaces, tabs and line breaks.
        if (isMarkup(*from)) {
            m_pTextEdit->AppendHtml("<span style=\"white-space:pre-wrap\">" + *from++ + "</span>");
            continue;
        }
        // The search starts at a message that is not markup, so it ends at least one further on.
        // With "a", "b", "<b>c</b>", "d" waiting, "a\nb" is one plain append, then c goes through
        // the parser, then "d" is plain again.
        const auto to = std::find_if(from, waiting.end(), isMarkup);
        m_pTextEdit->AppendPlainText(QStringList(from, to).join(u'\n'));
        from = to;
    }
}

KQViewerImpl_c* KQLoggerBuilder_c::BuildView(const KQstr& state, const KQstr& instanceId)
{
    return BuildDockedView<KQLoggerImpl_c>(KQ_SITE, state, instanceId, "IdLoggerWin", "eId_icn_LogWindow");
}
