#pragma once

#include "KQstr.h"

/// The lines of GetFullInfo() that follow the name, for the application and for a component alike.
/// Their labels are translated in the context of the class @p Context.
template <class Context, class Owner>
KQstr DescribeRelease(const Owner& owner, int ruleLength)
{
    const auto line = [](const QString& label, const KQstr& value) {
        return value.isEmpty() ? KQstr() : label + value;
    };
    return line(Context::tr("\nVersion: "), owner.GetVersion())
           + line(Context::tr("\nDate: "), owner.GetDate())
           + line(Context::tr("\nLicence: "), owner.GetLicence())
           + line('\n' + QString(ruleLength, u'-') + '\n', owner.GetDescrip());
}
