#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>

/// The base of the message boxes: it wraps the long lines of their texts.
class KQGUI_EXPORT KQMessageBoxBase_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// 80 at first. A length below 30 gives false and changes nothing.
    bool SetMaxCharLineLen(unsigned int length);
    unsigned int GetMaxCharLineLen() const { return m_nMaxCharLineLen; }

protected:
    /// Wraps @p text to lines of at most @p maxLength characters, though never to less than 30. A line ends
    /// before its last blank, "-" or "_" where it has one. A length of 0 changes nothing. Returns true.
    bool InsertNewLines(KQstr& text, unsigned int maxLength) const;

    /// @p text as a box shows it: trimmed, and wrapped to the maximum line length.
    KQstr PrepareMessage(const KQstr& text) const;

private:
    unsigned int m_nMaxCharLineLen = 80;
};
