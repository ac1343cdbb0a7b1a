// Writes the charge fixtures of the Java stream reader's tests: charges of
// a steriliser's charge class as ObjectOutputStream streams and as
// XMLEncoder documents. Every time is fixed and every calendar, like the
// default time zone, is UTC, so that the output depends only on the JDK.
//
//   javac -d <classes> ChargeWriter.java
//   java -cp <classes> kelo.charges.ChargeWriter <output folder>
package kelo.charges;

import java.beans.XMLEncoder;
import java.io.BufferedOutputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.ObjectOutputStream;
import java.io.OutputStream;
import java.io.Serializable;
import java.util.Date;
import java.util.GregorianCalendar;
import java.util.Hashtable;
import java.util.TimeZone;
import java.util.Vector;

public class ChargeWriter {
  static final TimeZone UTC = TimeZone.getTimeZone("UTC");

  static GregorianCalendar At(long millis) {
    GregorianCalendar calendar = new GregorianCalendar(UTC);
    calendar.setTimeInMillis(millis);
    return calendar;
  }

  // A charge of start time start (milliseconds since 1970), a number, a
  // program, its result, its errors and its samples: a time column and
  // sensors columns of value, value times 10 ...
  static MMM_ChargeData Charge(int number, String program, long start, boolean succeeded, int[] errors, int samples,
                               int sensors) {
    MMM_ChargeData charge = new MMM_ChargeData();
    Hashtable<String, Object> cycle = charge.getCycleValues();
    cycle.put("fabriknr", "SN-4711");
    cycle.put("chargnr", Integer.valueOf(number));
    cycle.put("programmname", program);
    cycle.put("chargstart", At(start));
    cycle.put("chargende", At(start + 60000L * samples));
    cycle.put("res", Boolean.valueOf(succeeded));
    cycle.put("rawData", "not kept");
    cycle.put("f0Value", Double.valueOf(12.5));
    cycle.put("lastbd", Long.valueOf(start - 86400000L));
    cycle.put("steamSpyPresent", Boolean.TRUE);
    cycle.put("steamSpyResult", Boolean.valueOf(succeeded));
    cycle.put("sensorCount", Integer.valueOf(sensors));
    cycle.put("stageCount", Integer.valueOf(2));
    cycle.put("stageIdx:0", Integer.valueOf(0));
    cycle.put("stage:0", Integer.valueOf(10));
    cycle.put("stageIdx:1", Integer.valueOf(samples / 2));
    cycle.put("stage:1", Integer.valueOf(70));
    charge.getBarcodeValues().add("LOT-" + number);
    for (int error : errors) charge.getErrorValues().add(Integer.valueOf(error));
    Vector<Object> times = new Vector<Object>();
    for (int row = 0; row < samples; ++row) times.add(Long.valueOf(start + 60000L * row));
    charge.getSensorValues().add(times);
    for (int sensor = 1; sensor <= sensors; ++sensor) {
      Vector<Object> column = new Vector<Object>();
      for (int row = 0; row < samples; ++row) column.add(Double.valueOf(row * 0.5 + sensor * 100 - 0.25));
      charge.getSensorValues().add(column);
    }
    charge.setWritten(new Date(start + 60000L * samples + 1000L));
    return charge;
  }

  static MMM_ChargeData First() {
    return Charge(17, "134°C Universal", 1700000000000L, true, new int[] {}, 4, 2);
  }

  static MMM_ChargeData Second() {
    return Charge(18, "121 Gummi", 1700003600000L, false, new int[] {50026, 12}, 3, 3);
  }

  static void WriteStream(String path, MMM_ChargeData... charges) throws IOException {
    try (ObjectOutputStream out = new ObjectOutputStream(new BufferedOutputStream(new FileOutputStream(path)))) {
      for (MMM_ChargeData charge : charges) out.writeObject(charge);
    }
  }

  static void WriteDocument(String path, MMM_ChargeData charge) throws IOException {
    try (OutputStream file = new BufferedOutputStream(new FileOutputStream(path));
         XMLEncoder out = new XMLEncoder(file, "UTF-8", true, 0)) {
      out.writeObject(charge);
    }
  }

  public static void main(String[] arguments) throws IOException {
    TimeZone.setDefault(UTC);
    String folder = arguments.length > 0 ? arguments[0] : ".";
    WriteStream(folder + "/charge_first.ser", First());
    WriteStream(folder + "/charge_second.ser", Second());
    WriteStream(folder + "/charges_one_stream.ser", First(), Second());
    WriteDocument(folder + "/charge_first.xml", First());
    WriteDocument(folder + "/charge_second.xml", Second());
  }
}
