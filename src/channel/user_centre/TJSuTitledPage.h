#pragma once

#include "ViewController.h"

// A white page that shows only its navigation title: the pages of the user centre whose
// content comes later start as this.
class TJSuTitledPage : public ViewController
{
    Q_OBJECT
public:
    explicit TJSuTitledPage(const QString &title, QObject *parent = nullptr);

protected:
    void viewDidLoad() override;
};
