/*
 * Tests for TTModel's list of observers, which addDelegate fills and the did… methods fan events
 * out to. Each test reads the result either from what its local observers log or from the optional
 * returned by delegates(). Together they cover registration order, duplicate registration,
 * observers destroyed before an event, observers that handle only some events, and observers added
 * while an event is being delivered. A last test checks TTWeakReferenceWrapper equality and
 * hashing.
 */
#include "core/model/TTModel.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Appends "name:event" to a list shared between several Recorders, so one list shows the order in
// which all of them were told.
struct Recorder : QObject, TTModelDelegate
{
    QStringList *log;
    QString name;
    Recorder(QStringList *log, QString name) : log(log), name(std::move(name)) {}
    void modelDidStartLoad(TTModel *) override { log->append(name + ":start"); }
    void modelDidFinishLoad(TTModel *) override { log->append(name + ":finish"); }
    void model_didFailLoadWithError(TTModel *, const TTError &error) override
    {
        log->append(name + ":fail" + QString::number(error.code));
    }
};

// Overrides only the finish callback, so the other events must reach it without effect.
struct FinishOnly : QObject, TTModelDelegate
{
    int finished = 0;
    void modelDidFinishLoad(TTModel *) override { ++finished; }
};

} // namespace

TEST(TTModel, EventWithoutObserversCreatesNoList)
{
    TTModel model;
    model.didFinishLoad();
    // Sending an event with no observer leaves the optional empty, so only addDelegate creates the
    // list.
    EXPECT_FALSE(model.delegates().has_value());
}

TEST(TTModel, ObserversAreToldInRegistrationOrderAndTwiceWhenAddedTwice)
{
    QStringList log;
    Recorder a(&log, "a"), b(&log, "b");
    TTModel model;
    model.addDelegate(&a);
    model.addDelegate(&b);
    model.addDelegate(&a);
    model.didStartLoad();
    model.didFailLoadWithError({TTErrorDomain::url, URLErrorCode::timedOut, {}});
    // "a" was added twice and hears each event twice, in its slots 1 and 3. The "-1001" is the
    // number error.code holds for URLErrorCode::timedOut, as this expectation fixes it.
    EXPECT_EQ(log, QStringList({"a:start", "b:start", "a:start", "a:fail-1001", "b:fail-1001", "a:fail-1001"}));
}

TEST(TTModel, ObserverGoneBeforeTheEventIsSkipped)
{
    QStringList log;
    auto gone = std::make_unique<Recorder>(&log, "gone");
    Recorder stays(&log, "stays");
    TTModel model;
    model.addDelegate(gone.get());
    model.addDelegate(&stays);
    // Destroying the QObject before the event has to make the model skip it rather than call into
    // freed memory.
    gone.reset();
    model.didFinishLoad();
    EXPECT_EQ(log, QStringList({"stays:finish"}));
    EXPECT_EQ(model.delegates()->size(), 2); // boxes are never removed
}

TEST(TTModel, PartialObserverAndCancelAreHarmless)
{
    FinishOnly observer;
    TTModel model;
    model.addDelegate(&observer);
    model.didStartLoad();
    model.didFailLoadWithError({});
    model.didCancelLoad();
    model.didFinishLoad();
    EXPECT_EQ(observer.finished, 1);
}

TEST(TTModel, ObserverAddedDuringAFanOutHearsOnlyTheNextEvent)
{
    QStringList log;
    Recorder late(&log, "late");
    TTModel model;
    struct Adder : QObject, TTModelDelegate
    {
        TTModel *model;
        QObject *late;
        // Registers another observer from inside a finish callback, while the model is still
        // delivering that finish.
        void modelDidFinishLoad(TTModel *) override { model->addDelegate(late); }
    } adder;
    adder.model = &model;
    adder.late = &late;
    model.addDelegate(&adder);
    model.didFinishLoad();
    // The observer added during the first fan-out is not told of the event already under way.
    EXPECT_TRUE(log.isEmpty());
    model.didFinishLoad();
    EXPECT_EQ(log, QStringList({"late:finish"}));
}

TEST(TTWeakReferenceWrapper, EqualityAndHashFollowTheReferencedObject)
{
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    TTWeakReferenceWrapper a(first.get()), b(first.get()), c(second.get());
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_FALSE(a == c);
    first.reset();
    second.reset();
    // Once both objects are gone, both wrappers compare equal and hash to 0. Equality therefore
    // follows the object as it is now, not the pointer first given.
    EXPECT_EQ(a, c);
    EXPECT_EQ(qHash(a), 0u);
}
