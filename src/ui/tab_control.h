#pragma once

#include "ui/control.h"

#include <QList>

namespace merko {

// A page of a tab control; its visibility decides whether the page moves may land on it.
class Page : public merko::Control
{
    Q_OBJECT
public:
    using Control::Control;
};

// A row of pages with one active page. Next, Previous, First and Last skip hidden pages,
// never wrap and slide; setPage switches at once. When the active page is hidden, the first
// visible page becomes active. The view follows activeIndex and animates
// when lastMoveSlides is true.
class TabControl : public merko::Control
{
    Q_OBJECT
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY activeIndexChanged)
    Q_PROPERTY(bool lastMoveSlides READ lastMoveSlides NOTIFY activeIndexChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(int visiblePageCount READ visiblePageCount NOTIFY pagesChanged)
    Q_PROPERTY(int visibleActiveIndex READ visibleActiveIndex NOTIFY pagesChanged)
    Q_PROPERTY(QString activeName READ activeName NOTIFY activeIndexChanged)
    Q_PROPERTY(bool showTabs READ showTabs WRITE setShowTabs NOTIFY showTabsChanged)

public:
    using Control::Control;

    void addPage(Page *page);
    int pageCount() const { return int(m_pages.size()); }
    Page *page(int index) const { return m_pages.value(index); }
    int indexOf(const Page *page) const { return int(m_pages.indexOf(const_cast<Page *>(page))); }

    int activeIndex() const { return m_active; }
    Page *activePage() const { return page(m_active); }
    QString activeName() const;
    bool isActive(const Page *p) const { return activePage() == p; }
    bool lastMoveSlides() const { return m_slides; }

    // The moves; each returns whether the active page changed.
    bool next();
    bool previous();
    bool first();
    bool last();
    void setPage(Page *page);
    void setPage(int index);

    // Page dots: only visible pages count.
    int visiblePageCount() const;
    int visibleActiveIndex() const;

    Q_INVOKABLE void select(int index) { setPage(index); }

    // Whether the page captions show as a strip on top (the profile section hides them).
    bool showTabs() const { return m_showTabs; }
    void setShowTabs(bool show)
    {
        if (show == m_showTabs)
            return;
        m_showTabs = show;
        emit showTabsChanged();
    }

signals:
    void showTabsChanged();
    void activeIndexChanged();
    void pagesChanged();

private:
    bool slideTo(int index);
    QList<Page *> m_pages;
    int m_active = 0;
    bool m_slides = false;
    bool m_showTabs = false;
};

} // namespace merko
