// The dock state text of the widget factory: the page, the placement of its window and the view's own state.

#include "KQFuzz.h"

#include <KQDnDWidgetFactory.h>
#include <KQGUIMainWin.h>

namespace {

/// A view that keeps whatever state it is given.
class Page_c : public KQViewerImpl_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    Page_c(QWidget& parent, const KQstr& id) : KQViewerImpl_c(parent, id, id, {}, id, {}, nullptr, {}) {}

    bool SetState(const KQstr& state) override
    {
        m_strState = state;
        return true;
    }
};

KQ_DEFINE_CLASS_IDENTITY(Page_c)

KQDnDWidgetFactory_c& Factory()
{
    return KQDnDWidgetFactory_c::GetRefInstance();
}

/// A view in a window of its own, or in the window that @p state names.
KQstr AddPage(const KQstr& instanceId, const KQstr& state = {})
{
    Page_c* page = nullptr;
    KQstr widgetId;
    KQstr errorText;
    const bool created =
        state.isEmpty() ? Factory().CreateWidget(page, instanceId, widgetId, errorText, {}, true, {}, -1)
                        : Factory().CreateWidgetFromState(page, instanceId, widgetId, errorText, {}, state);
    if (!created || !page)
        KQFuzz::Fail("A view is not created", state + "\n" + errorText);
    return widgetId;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartMainWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const KQstr state = KQFuzz::Text(data, size);
    // With no window manager to place it, a new floating window opens at the screen's origin, where a
    // restore would then move it off the main window's title bar: the main window stands clear of it.
    KQFuzz::NewMainWindow().move(400, 400);

    const KQstr first = AddPage("first");
    Factory().SetWidgetState(first, state);
    // What the factory stores now, it takes back as it is.
    const KQstr stored = Factory().GetWidgetState(first);
    if (!Factory().SetWidgetState(first, stored))
        KQFuzz::Fail("A stored state is refused", state + "\n" + stored);
    if (Factory().GetWidgetState(first) != stored)
        KQFuzz::Fail("A stored state changes when restored",
                     state + "\n" + stored + "\n" + Factory().GetWidgetState(first));

    const KQstr second = AddPage("second", state);
    Factory().SetWidgetState(second, state);
    Factory().SetWidgetVisible(second, false);
    Factory().SetWidgetVisible(first, true);

    // Nothing of this input is left for the next: the factory remembers the windows that it has read of.
    KQDnDWidgetFactory_c::DestroyInstance();
    KQFuzz::DestroyMainWindow();
    return 0;
}
