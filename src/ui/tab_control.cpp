/*
 * Keeps a row of pages with one active index and tells the view when either changes. The relative
 * moves look for the nearest visible page in their direction and hand it to slideTo, while setPage
 * jumps to any valid index; the two differ in the m_slides flag they leave behind. Indexes always
 * count hidden pages too; the visible counts are worked out afresh on each call.
 */
#include "ui/tab_control.h"

namespace merko {

void TabControl::addPage(Page *page)
{
    m_pages.append(page);
    connect(page, &Control::visibleChanged, this, &TabControl::pagesChanged);
    // The active page never stays hidden (the approval page when the next customer is no
    // administrator): the row goes back to its first visible page.
    connect(page, &Control::visibleChanged, this, [this, page] {
        // If no page is visible, the loop finds nothing and the active index stays as it was.
        if (!page->isVisible() && activePage() == page) {
            for (int i = 0; i < m_pages.size(); ++i) {
                if (m_pages[i]->isVisible()) {
                    setPage(i);
                    return;
                }
            }
        }
    });
    emit pagesChanged();
}

QString TabControl::activeName() const
{
    // An empty row gives a null page here, hence an empty name.
    const Page *p = activePage();
    return p ? p->objectName() : QString();
}

bool TabControl::slideTo(int index)
{
    // There is no upper bound check: callers pass indexes taken from their own loops over m_pages.
    if (index < 0 || index == m_active)
        return false;
    m_active = index;
    // Set before activeIndexChanged, which also announces lastMoveSlides.
    m_slides = true;
    emit activeIndexChanged();
    emit pagesChanged();
    return true;
}

bool TabControl::next()
{
    for (int i = m_active + 1; i < m_pages.size(); ++i)
        if (m_pages[i]->isVisible())
            return slideTo(i);
    return false;
}

bool TabControl::previous()
{
    for (int i = m_active - 1; i >= 0; --i)
        if (m_pages[i]->isVisible())
            return slideTo(i);
    return false;
}

bool TabControl::first()
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->isVisible())
            return slideTo(i);
    return false;
}

bool TabControl::last()
{
    for (int i = int(m_pages.size()) - 1; i >= 0; --i)
        if (m_pages[i]->isVisible())
            return slideTo(i);
    return false;
}

void TabControl::setPage(int index)
{
    if (index < 0 || index >= m_pages.size() || index == m_active)
        return;
    m_active = index;
    m_slides = false;
    emit activeIndexChanged();
    emit pagesChanged();
}

void TabControl::setPage(Page *page) { setPage(indexOf(page)); }

int TabControl::visiblePageCount() const
{
    int n = 0;
    for (const Page *p : m_pages)
        n += p->isVisible() ? 1 : 0;
    return n;
}

int TabControl::visibleActiveIndex() const
{
    // Counts the visible pages before the active one: visible, hidden, visible with m_active 2
    // gives 1.
    int n = 0;
    for (int i = 0; i < m_active && i < m_pages.size(); ++i)
        n += m_pages[i]->isVisible() ? 1 : 0;
    return n;
}

} // namespace merko
