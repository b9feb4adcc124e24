#pragma once

#include "platform/ui/ViewController.h"

#include <QList>

class PagingScrollView;
class QLabel;
class QPushButton;

// The welcome pages of the first use: three full-screen pictures swiped through page by page,
// three page dots, and "立即体验" on the last page, which leads to the login for good.
class WelcomeViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kFirstDotTag = 10;
    static constexpr int kPageCount = 3;

    explicit WelcomeViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void scrollViewDidEndDecelerating(PagingScrollView *scrollView);
    void showLoginViewController();

    PagingScrollView *imageScrollView() const { return _imageScrollView; }
    QPushButton *startButton() const { return m_startButton; }
    // The page whose dot is lit.
    int highlightedDot();

private:
    void setDotHighlighted(QLabel *dot, bool highlighted);

    PagingScrollView *_imageScrollView = nullptr;
    QPushButton *m_startButton = nullptr;
};
