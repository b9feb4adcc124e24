/*
 * A test screen that appends "<name>.<hook>" to a caller-owned list for each lifecycle hook, so
 * tests can check the order of calls across several screens; its title is its name.
 */
#pragma once

#include "platform/ui/ViewController.h"

#include <QStringList>

// A screen that writes each lifecycle call into a shared log as "<name>.<hook>".
class RecordingViewController : public ViewController
{
public:
    RecordingViewController(const QString &name, QStringList *log) : m_name(name), m_log(log) { setTitle(name); }
    void viewDidLoad() override { m_log->append(m_name + ".load"); }
    void viewWillAppear(bool) override { m_log->append(m_name + ".willAppear"); }
    void viewDidAppear(bool) override { m_log->append(m_name + ".didAppear"); }
    void viewWillDisappear(bool) override { m_log->append(m_name + ".willDisappear"); }
    void viewDidDisappear(bool) override { m_log->append(m_name + ".didDisappear"); }

private:
    QString m_name;
    // Not owned; the list must outlive every call of the hooks.
    QStringList *m_log;
};
