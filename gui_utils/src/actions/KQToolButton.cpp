/*
 * Defines a tool button that is also an action item and carries its object name.
 */
#include "KQToolButton.h"

KQ_DEFINE_CLASS_IDENTITY(KQToolButton_c)

KQToolButton_c::KQToolButton_c(const KQstr& id, const KQstr& text, QWidget* parent, const char* name)
    : KQActionItemBase_c(GetClassName(), id, text, name), QToolButton(parent)
{
    QToolButton::setObjectName(GetObjectName());
}
