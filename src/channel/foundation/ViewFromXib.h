#pragma once

class QWidget;

// Makes a channel form view the way its layout file would: the class builds its fields and
// buttons in its constructor, then awakeFromNib() runs once, before anyone else sees it.
template <class T>
T *ViewFromXib(QWidget *parent = nullptr)
{
    auto *view = new T(parent);
    view->awakeFromNib();
    return view;
}
