#pragma once

#include "ui/row_text.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <vector>

namespace merko {

// The roles of a row type, written once as (name, field) pairs: the list model takes both its
// role names and its data from this table, so a role cannot be named without being served.
template<typename Row> class RowRoles
{
public:
    struct Role
    {
        template<typename Field>
        Role(const char *roleName, Field Row::*field)
            : name(roleName), read([field](const Row &row) { return QVariant::fromValue(row.*field); })
        { }
        // A text kept as UTF-8 reaches the view as a QString, made when it is asked for.
        Role(const char *roleName, RowText Row::*field)
            : name(roleName)
            , read([field](const Row &row) { return QVariant((row.*field).toString()); })
            , text(true)
        { }
        // A value the row computes when it is asked for instead of keeping it.
        Role(const char *roleName, QString (Row::*compute)() const)
            : name(roleName), read([compute](const Row &row) { return QVariant((row.*compute)()); })
        { }
        QByteArray name;
        std::function<QVariant(const Row &)> read;
        bool text = false; // made from UTF-8 when asked: worth keeping for the rows on screen
    };

    RowRoles(std::initializer_list<Role> roles) : m_roles(roles) { }

    // Roles are numbered from Qt::UserRole + 1 in table order.
    QHash<int, QByteArray> roleNames() const
    {
        QHash<int, QByteArray> names;
        for (int i = 0; i < int(m_roles.size()); ++i)
            names.insert(firstRole + i, m_roles[i].name);
        return names;
    }
    QVariant data(const Row &row, int role) const
    {
        const int i = role - firstRole;
        return i >= 0 && i < int(m_roles.size()) ? m_roles[i].read(row) : QVariant();
    }

    bool isText(int role) const
    {
        const int i = role - firstRole;
        return i >= 0 && i < int(m_roles.size()) && m_roles[i].text;
    }

private:
    static constexpr int firstRole = Qt::UserRole + 1;
    std::vector<Role> m_roles;
};

} // namespace merko
