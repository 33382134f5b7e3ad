#pragma once

#include "View.h"

#include <QColor>

// A row of dots, one a page, the current one in its own colour, centred in the view.
class PageControl : public View
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    void setNumberOfPages(int pages);
    int numberOfPages() const { return m_pages; }
    // Clamped to the pages.
    void setCurrentPage(int page);
    int currentPage() const { return m_current; }
    void setHidesForSinglePage(bool hides);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    // Whether the dots show (the view may be hidden for a single page).
    bool showsDots() const { return !(m_hidesForSinglePage && m_pages <= 1) && m_pages > 0; }

    void setPageIndicatorTintColor(const QColor &color);
    QColor pageIndicatorTintColor() const { return m_tint; }
    void setCurrentPageIndicatorTintColor(const QColor &color);
    QColor currentPageIndicatorTintColor() const { return m_currentTint; }

    static constexpr double DotSize = 7;
    static constexpr double DotSpacing = 9;

protected:
    void paintContent(QPaintEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    QColor m_tint = QColor(255, 255, 255, 90);
    QColor m_currentTint = Qt::white;
};
